/*
 * Lays a built quad tree out flat for queries. rebuild adds the root's record, then lay walks the
 * tree depth-first: it gives each node a range of the flat object list and adds a split node's
 * four children as one consecutive block. Each block of four siblings then becomes one Quad record
 * holding their boxes, object ranges, kept ends and the block index of their children.
 * quadTreeBoxOfCorners and QuadTreeShape give the boxes and the tilted-rectangle test used for
 * kept objects, while boxOfNode and meetsExactly go back to the tree's own nodes.
 */
#include "geometry/QuadTreeIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/QuadTree.h"

QuadTreeBox quadTreeBoxOfCorners(Point const (&p)[4]) {
  // Starting from corner 0 matters: std::min and std::max keep their first argument when a
  // comparison with not-a-number fails, so a not-a-number in corner 0 carries through and one in a
  // later corner is dropped.
  QuadTreeBox b{p[0].x, p[0].y, p[0].x, p[0].y, false};
  for (int i = 1; i < 4; i++) {
    b.left = std::min(b.left, p[i].x);
    b.right = std::max(b.right, p[i].x);
    b.top = std::min(b.top, p[i].y);
    b.bottom = std::max(b.bottom, p[i].y);
  }
  // True only for an axis-aligned rectangle whose corners come top-left, top-right, bottom-right,
  // bottom-left.
  b.bUpright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
  return b;
}

QuadTreeShape QuadTreeShape::of(Point const (&corners)[4]) {
  QuadTreeShape s;
  s.box = quadTreeBoxOfCorners(corners);
  s.bFinite = std::isfinite(s.box.left) && std::isfinite(s.box.top) && std::isfinite(s.box.right) &&
              std::isfinite(s.box.bottom);
  // The edges from corner 0 to corners 1 and 3 serve as the rectangle's two axes; a zero-length
  // edge or a box that is not finite leaves no axes, and near then decides from the box alone.
  double const ax = corners[1].x - corners[0].x, ay = corners[1].y - corners[0].y;
  double const bx = corners[3].x - corners[0].x, by = corners[3].y - corners[0].y;
  double const a = std::hypot(ax, ay), b = std::hypot(bx, by);
  s.bAxes = s.bFinite && a > 0 && b > 0;
  if (!s.bAxes) return s;
  s.ux = ax / a;
  s.uy = ay / a;
  s.vx = bx / b;
  s.vy = by / b;
  s.uMin = s.vMin = std::numeric_limits<double>::infinity();
  s.uMax = s.vMax = -std::numeric_limits<double>::infinity();
  // For corners (0,0), (2,0), (2,2), (0,2): u is (1,0) and v is (0,1), giving uMin 0, uMax 2, vMin
  // 0, vMax 2.
  for (Point const& c : corners) {
    double const u = c.x * s.ux + c.y * s.uy, v = c.x * s.vx + c.y * s.vy;
    s.uMin = std::min(s.uMin, u);
    s.uMax = std::max(s.uMax, u);
    s.vMin = std::min(s.vMin, v);
    s.vMax = std::max(s.vMax, v);
  }
  return s;
}

bool QuadTreeShape::near(QuadTreeBox const& q) const {
  // A rectangle whose box is not finite is answered wherever it is reached.
  if (!bFinite) return true;
  if (quadTreeBoxesApart(box, q)) return false;
  if (quadTreeBoxesOverlap(box, q) || !bAxes) return true;
  // A separating-axis test on the shape's two axes: the query box projects to its centre plus or
  // minus hx|ux| + hy|uy|, and is far only when it lies beyond the shape's extent by more than the
  // margin.
  double const m = QUAD_TREE_MARGIN;
  double const cx = (q.left + q.right) / 2, cy = (q.top + q.bottom) / 2;
  double const hx = (q.right - q.left) / 2, hy = (q.bottom - q.top) / 2;
  double const u = cx * ux + cy * uy, uReach = hx * std::fabs(ux) + hy * std::fabs(uy);
  if (u - uReach > uMax + m || u + uReach < uMin - m) return false;
  double const v = cx * vx + cy * vy, vReach = hx * std::fabs(vx) + hy * std::fabs(vy);
  return !(v - vReach > vMax + m || v + vReach < vMin - m);
}

void QuadTreeIndex::rebuild(QuadTreeNode& root) {
  nodes.clear();
  treeNodes.clear();
  objects.clear();
  orders.clear();
  listed.clear();
  keptEnds.clear();
  keptShapes.clear();
  shaped.clear();
  // The root is record 0; lay adds every later record.
  add(root);
  lay(root, 0);
  // One bit per place in the build list, rounded up to whole 64-bit words.
  placeBits.assign((listed.size() + 63) / 64, 0);
  quads.clear();
  // Records after the root come in blocks of four siblings, so the blocks start at 1, 5, 9 and so
  // on.
  for (size_t first = 1; first + 3 < nodes.size(); first += 4) {
    Quad q{};
    for (int i = 0; i < 4; i++) {
      Node const& n = nodes[first + i];
      // Child records at 5 make block (5 - 1) / 4 = 1.
      q.next[i] = n.firstChild < 0 ? -1 : (n.firstChild - 1) / 4;
      q.objects[i] = n.begin;
      // Siblings are laid one after another, so each child's end equals the next child's begin and
      // five bounds cover all four ranges.
      q.objects[i + 1] = n.end;
      q.keptEnd[i] = keptEnds[first + i];
      q.left[i] = n.left;
      q.top[i] = n.top;
      q.right[i] = n.right;
      q.bottom[i] = n.bottom;
      q.exactBits |= n.bExact ? 1 << i : 0;
      q.uprightBits |= n.bUpright ? 1 << i : 0;
      q.filledBits |= n.begin < n.end ? 1 << i : 0;
    }
    quads.push_back(q);
  }
}

void QuadTreeIndex::add(QuadTreeNode& node) {
  QuadTreeBox const b = node.boxOf();
  Node n{static_cast<float>(b.left),
         static_cast<float>(b.top),
         static_cast<float>(b.right),
         static_cast<float>(b.bottom),
         -1,
         0,
         0,
         b.bUpright,
         false};
  // Exact only when the float copy loses nothing from the double box.
  n.bExact = n.left == b.left && n.top == b.top && n.right == b.right && n.bottom == b.bottom;
  nodes.push_back(n);
  treeNodes.push_back(&node);
  keptEnds.push_back(0);
}

void QuadTreeIndex::lay(QuadTreeNode& node, int id) {
  // A node's range holds its kept objects first, up to keptEnds, and then every range below it; a
  // leaf's kept end equals its begin.
  nodes[id].begin = static_cast<int>(objects.size());
  keptEnds[id] = nodes[id].begin;
  if (node.isLeaf()) {
    std::vector<QuadTreeObject*> const& list = node.myObjects.getVect();
    objects.insert(objects.end(), list.begin(), list.end());
    orders.insert(orders.end(), node.myOrders.begin(), node.myOrders.end());
    for (size_t k = 0; k < list.size(); k++) {
      size_t const order = static_cast<size_t>(node.myOrders[k]);
      // listed maps a place in the build list to its object and grows to the largest place seen.
      if (order >= listed.size()) listed.resize(order + 1);
      listed[order] = list[k];
    }
  } else {
    for (size_t k = 0; k < node.myKept.size(); k++) {
      QuadTreeObject* object = node.myKept[k];
      int const order = node.myKeptOrders[k];
      objects.push_back(object);
      orders.push_back(order);
      size_t const place = static_cast<size_t>(order);
      if (place >= listed.size()) listed.resize(place + 1);
      listed[place] = object;
      if (place >= keptShapes.size()) {
        keptShapes.resize(place + 1);
        shaped.resize(place + 1);
      }
      // A kept object's shape is copied from the build's shared list once, however many nodes keep
      // it.
      if (!shaped[place]) keptShapes[place] = (*node.keptShapes)[place];
      shaped[place] = true;
    }
    keptEnds[id] = static_cast<int>(objects.size());
    // All four children get their records before any of them is laid, so siblings stay consecutive
    // and grandchildren come after them.
    int const first = static_cast<int>(nodes.size());
    nodes[id].firstChild = first;
    for (auto const& child : node.children) add(*child);
    for (int i = 0; i < 4; i++) lay(*node.children[i], first + i);
  }
  nodes[id].end = static_cast<int>(objects.size());
}

// Both go back to the tree node, to its double corners rather than the float copy.
QuadTreeBox QuadTreeIndex::boxOfNode(int c) const { return treeNodes[c]->boxOf(); }

bool QuadTreeIndex::meetsExactly(int c, Rect& exact) const {
  return treeNodes[c]->isCollision(exact);
}
