// The compact copy of a built quad tree that its queries walk: every node's bounding box in one
// array, the four children of a split side by side, and the leaves' objects laid out depth
// first, so that the objects of any branch form one range. The node queries start from keeps
// one, laid out again over the room of the last whenever the nodes have changed since.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "geometry/Point.h"

#ifdef __SSE__
#include <xmmintrin.h>
#endif

class QuadTreeNode;
class QuadTreeObject;
class Rect;

// An axis-aligned box, and whether the rectangle it bounds is that box (upright).
struct QuadTreeBox {
  double left, top, right, bottom;
  bool bUpright;
};

// Where the tree decides from boxes what the separating-axis test of isCollision (touching
// counts) would answer, to save that test in the common cases. The test works on
// single-precision projections, so the boxes must be clear of each other by a margin that
// covers their rounding (MARGIN does so for coordinates up to about 100,000):
// - boxes apart by more than MARGIN: the rectangles do not meet;
// - two upright rectangles overlapping by more than MARGIN on both axes: they meet.
// A box that is not finite may hide a corner that the test would see: such boxes take the test.
// The build and reachOfBox apply these rules in doubles; the walk's single-precision boxes
// (QuadTreeIndex::QuadEdges, made by Query::setEdges) encode the same rules.
double const QUAD_TREE_MARGIN = 0.01;

inline bool quadTreeBoxesApart(QuadTreeBox const& a, QuadTreeBox const& b) {
  return a.left > b.right + QUAD_TREE_MARGIN || b.left > a.right + QUAD_TREE_MARGIN ||
         a.top > b.bottom + QUAD_TREE_MARGIN || b.top > a.bottom + QUAD_TREE_MARGIN;
}

inline bool quadTreeBoxesOverlap(QuadTreeBox const& a, QuadTreeBox const& b) {
  return a.bUpright && b.bUpright && a.left < b.right - QUAD_TREE_MARGIN &&
         b.left < a.right - QUAD_TREE_MARGIN && a.top < b.bottom - QUAD_TREE_MARGIN &&
         b.top < a.bottom - QUAD_TREE_MARGIN;
}

// The box of four corners, and whether they make it upright.
QuadTreeBox quadTreeBoxOfCorners(Point const (&p)[4]);

// A kept object's rectangle as queries test it: its box, and its extent along the directions
// of two of its edges, so that a query box is tested against it by a few products.
struct QuadTreeShape {
  QuadTreeBox box;
  bool bFinite = false;
  // Unit directions of the edges from the first corner to the second and to the fourth, and
  // the least and greatest projection of the corners on each; bAxes unset when an edge has no
  // length.
  bool bAxes = false;
  double ux = 0, uy = 0, uMin = 0, uMax = 0;
  double vx = 0, vy = 0, vMin = 0, vMax = 0;

  static QuadTreeShape of(Point const (&corners)[4]);
  // Whether the rectangle comes within MARGIN of box: a box apart, or a gap along either edge
  // direction, says it does not; an answer of true may be near rather than touching.
  bool near(QuadTreeBox const& box) const;
};

// Single-precision edges for the walk's tests.
namespace quadTreeFloats {
// The next float toward +infinity, for a finite x.
inline float stepUp(float x) {
  if (x == 0) return std::numeric_limits<float>::denorm_min();
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits += x > 0 ? 1 : -1;
  std::memcpy(&x, &bits, sizeof bits);
  return x;
}

// The least float at or above x, and the least float above x.
inline float floatAtOrAbove(double x) {
  float const f = static_cast<float>(x);
  return f < x ? stepUp(f) : f;
}

inline float floatAbove(double x) {
  float const f = static_cast<float>(x);
  return f <= x ? stepUp(f) : f;
}

// Four single-precision steps at the size of x and the margin, and a little more near zero:
// more than the rounding of x plus or minus the margin, in either precision.
inline double slack(double x) { return (std::fabs(x) + QUAD_TREE_MARGIN) * 0x1p-21 + 0x1p-120; }
}  // namespace quadTreeFloats

class QuadTreeIndex {
 public:
  // Lays out the tree below root as it is now, keeping the room of the last layout; each leaf
  // object carries its place in the list the tree was built from.
  void rebuild(QuadTreeNode& root);

  // Calls take(begin, end) for the objects of every leaf the query reaches, in child order
  // (topLeft, topRight, bottomRight, bottomLeft), an object lying in several leaves once for
  // each. With exact set, a branch is reached when its node meets exact by the separating-axis
  // test (isCollision, touching counts), as the node-by-node walk decides; without it, when its
  // area comes within MARGIN of box. The node the walk starts on is not tested. The objects
  // kept at a split node that is reached come before its children's, each taken alone when it
  // comes near box, and with the rest of the branch when the branch lies wholly inside box.
  template <class Take>
  void walk(QuadTreeBox const& box, Rect* exact, Take&& take) const {
    walkWith(startQuery(box, exact), take);
  }

  // Calls put(object) for each object the walk takes, once, in the order of the list the tree
  // was built from. put must not query this index: the query's working room is in use.
  template <class Put>
  void gatherInListOrder(QuadTreeBox const& box, Rect* exact, Put&& put);

  QuadTreeObject* objectAt(int k) const { return objects[k]; }

 private:
  // Half a cache line, so that the four children of a split take two. A split places its
  // children's edges at single-precision values, so their boxes are held exactly in floats;
  // a box that is not (bExact false) is read from its node.
  struct Node {
    float left, top, right, bottom;
    // The first of four consecutive children, or -1 for a leaf.
    int firstChild;
    // The objects of the leaves below.
    int begin, end;
    bool bUpright, bExact;
  };
  enum Reach { NOT_REACHED, ENTERED, WHOLLY_INSIDE };
  typedef float Floats4 __attribute__((vector_size(16)));
  typedef int Ints4 __attribute__((vector_size(16)));
  // The four children of a split side by side, what the walk reads, so that one step tests all
  // four: the split whose children start at node 1 + 4k has quad k.
  struct alignas(64) Quad {
    Floats4 left, top, right, bottom;
    // Child i's own quad when it splits, or -1.
    int next[4];
    // The objects of child i's branch are objects[i] to objects[i + 1]; those it keeps itself
    // are objects[i] to keptEnd[i].
    int objects[5];
    int keptEnd[4];
    // Bit i: child i's box is held exactly, is upright, has objects below it.
    int exactBits, uprightBits, filledBits;
  };
  static_assert(sizeof(Quad) == 128, "a quad takes two cache lines");

  // A box in single precision, the same in all four lanes, so that one comparison tests the
  // four children of a quad against it.
  struct QuadEdges {
    Floats4 left, top, right, bottom;

    // The box grown by a distance on every side (shrunk when it is less than zero), each edge
    // one conversion to float.
    static QuadEdges around(QuadTreeBox const& b, double by) {
      return QuadEdges{
          fourOf(static_cast<float>(b.left - by)), fourOf(static_cast<float>(b.top - by)),
          fourOf(static_cast<float>(b.right + by)), fourOf(static_cast<float>(b.bottom + by))};
    }
    // A box that holds and overlaps no child.
    static QuadEdges none() {
      float const inf = std::numeric_limits<float>::infinity();
      return QuadEdges{fourOf(inf), fourOf(inf), fourOf(-inf), fourOf(-inf)};
    }
    static Floats4 fourOf(float x) { return Floats4{x, x, x, x}; }

    // Bit i: child i's box overlaps this one (touching not counted).
    int overlapping(Quad const& quad) const {
      return bitsOf((quad.left < right) & (quad.right > left) & (quad.top < bottom) &
                    (quad.bottom > top));
    }
    // Bit i: child i's box lies in this one, from its left and top edges on and short of its
    // right and bottom edges.
    int holding(Quad const& quad) const {
      return bitsOf((quad.left >= left) & (quad.right < right) & (quad.top >= top) &
                    (quad.bottom < bottom));
    }
  };

  // A query, with the rules of reachOfBox (the margin rules stated at QUAD_TREE_MARGIN) turned
  // into single-precision boxes that decide a quad's four children at once. Each margin rule
  // is the query's box grown by the margin, give or take a slack of a few float steps
  // (quadTreeFloats::slack) that covers the rounding of both boxes' edges:
  // - apart: grown by margin plus slack; a child that does not overlap it is surely apart;
  // - near: grown by margin less slack; a child that overlaps it is surely not apart;
  // - over: shrunk by margin plus slack; an upright child that overlaps it surely overlaps an
  //   upright query by more than the margin.
  // The wholly-inside rule needs no margin: inside is the query's box rounded inward, and
  // answers it exactly. A query that is not upright has no inside and no over (none()). A
  // child the boxes leave undecided is left to reachOf.
  struct Query {
    QuadTreeBox box;
    Rect* exact;
    // Unset when the root is a leaf, or the query's box is not finite or too large for floats:
    // children then go by reachOf alone, and the boxes below are not set.
    bool bFast;
    QuadEdges apart, near, inside, over;

    bool setEdges();
  };

  Query startQuery(QuadTreeBox const& box, Rect* exact) const {
    Query query;
    query.box = box;
    query.exact = exact;
    // A root leaf needs no boxes.
    query.bFast = nodes[0].firstChild >= 0 && query.setEdges();
    return query;
  }
  template <class Take>
  void walkWith(Query const& query, Take& take) const {
    takeKeptNear(nodes[0].begin, keptEnds[0], query, take);
    walkFrom(0, query, take);
  }

  void add(QuadTreeNode& node);
  void lay(QuadTreeNode& node, int id);
  // How the walk goes on at child c. The box rules above first; a node wholly inside an upright
  // query meets it, and so does every node below it.
  Reach reachOf(int c, QuadTreeBox const& box, Rect* exact) const {
    Node const& child = nodes[c];
    if (!child.bExact) return reachOfBox(c, boxOfNode(c), box, exact);
    return reachOfBox(c,
                      QuadTreeBox{child.left, child.top, child.right, child.bottom, child.bUpright},
                      box, exact);
  }
  // The rules on child c's box a.
  Reach reachOfBox(int c, QuadTreeBox const& a, QuadTreeBox const& box, Rect* exact) const {
    if (quadTreeBoxesApart(a, box)) return NOT_REACHED;
    if (box.bUpright && a.left >= box.left && a.right <= box.right && a.top >= box.top &&
        a.bottom <= box.bottom)
      return WHOLLY_INSIDE;
    if (!exact || quadTreeBoxesOverlap(a, box)) return ENTERED;
    return meetsExactly(c, *exact) ? ENTERED : NOT_REACHED;
  }
  // A box the floats do not hold is read from its node.
  QuadTreeBox boxOfNode(int c) const;
  bool meetsExactly(int c, Rect& exact) const;
  static int bitsOf(Ints4 m) {
#ifdef __SSE__
    return _mm_movemask_ps(reinterpret_cast<__m128>(m));
#else
    return (m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8);
#endif
  }
  // The children of quad k: bit i of take for child i wholly
  // inside, of enter for child i entered. The quad's test decides what it can, reachOf the rest
  // (out of line, so that the common case stays inside the walk).
  __attribute__((always_inline)) void reachOfChildren(int k, Query const& q, int& take,
                                                      int& enter) const {
    Quad const& quad = quads[k];
    int const first = 1 + 4 * k;
    int open = quad.filledBits;
    take = enter = 0;
    if (q.bFast) {
      int const apart = 15 & ~q.apart.overlapping(quad);
      int const inside = q.inside.holding(quad);
      // An exact query enters a child only where the boxes surely overlap, which holds them
      // near as well.
      int const entered =
          q.exact ? q.over.overlapping(quad) & quad.uprightBits : q.near.overlapping(quad);
      // A child wholly inside is not apart; one surely apart is not reached.
      int const sure = open & quad.exactBits;
      take = sure & inside;
      enter = sure & ~inside & entered;
      open &= ~quad.exactBits | (sure & ~apart & ~take & ~enter);
    }
    if (open != 0) reachOfOpen(first, open, q, take, enter);
  }
  __attribute__((noinline)) void reachOfOpen(int first, int open, Query const& q, int& take,
                                             int& enter) const {
    for (; open != 0; open &= open - 1) {
      int const i = __builtin_ctz(static_cast<unsigned>(open));
      Reach const reach = reachOf(first + i, q.box, q.exact);
      if (reach == WHOLLY_INSIDE) take |= 1 << i;
      if (reach == ENTERED) enter |= 1 << i;
    }
  }
  template <class Take>
  void walkFrom(int id, Query const& q, Take& take) const {
    Node const& n = nodes[id];
    if (n.firstChild >= 0)
      walkQuad((n.firstChild - 1) / 4, q, take);
    else if (n.begin < n.end)
      take(n.begin, n.end);
  }
  template <class Take>
  void walkQuad(int k, Query const& q, Take& take) const {
    // The last child a quad goes on to is walked by this loop rather than by a call: a small
    // query goes down one child at each depth.
    for (;;) {
      int whole, enter;
      reachOfChildren(k, q, whole, enter);
      int const todo = whole | enter;
      if (todo == 0) return;
      Quad const& quad = quads[k];
      // Children in order; a branch without objects adds nothing, wherever it lies.
      int const last = 31 - __builtin_clz(static_cast<unsigned>(todo));
      for (int rest = todo & ~(1 << last); rest != 0; rest &= rest - 1) {
        int const i = __builtin_ctz(static_cast<unsigned>(rest));
        if ((whole & (1 << i)) || quad.next[i] < 0) {
          take(quad.objects[i], quad.objects[i + 1]);
        } else {
          takeKeptNear(quad.objects[i], quad.keptEnd[i], q, take);
          walkQuad(quad.next[i], q, take);
        }
      }
      if ((whole & (1 << last)) || quad.next[last] < 0) {
        take(quad.objects[last], quad.objects[last + 1]);
        return;
      }
      takeKeptNear(quad.objects[last], quad.keptEnd[last], q, take);
      k = quad.next[last];
    }
  }
  template <class Take>
  void takeKeptNear(int begin, int end, Query const& q, Take& take) const {
    for (int k = begin; k < end; k++) {
      if (keptShapes[orders[k]].near(q.box)) take(k, k + 1);
    }
  }

  std::vector<Node> nodes;
  std::vector<Quad> quads;
  // Beside nodes: each entry's node, for the exact test of the few queries that the boxes leave
  // open.
  std::vector<QuadTreeNode*> treeNodes;
  std::vector<QuadTreeObject*> objects;
  std::vector<int> orders;
  std::vector<QuadTreeObject*> listed;
  // Beside nodes: the end of each split node's kept objects, which start at its begin.
  std::vector<int> keptEnds;
  // By place in the list: the rectangles of the objects kept anywhere, and which are set.
  std::vector<QuadTreeShape> keptShapes;
  std::vector<bool> shaped;
  // What gatherInListOrder works in, kept from query to query: a bit for each place in the list,
  // all clear between queries, and room for the places it finds.
  std::vector<uint64_t> placeBits;
  std::vector<int> found;
};

// Inline, so that the query's box stays in registers while its edges are made.
inline bool QuadTreeIndex::Query::setEdges() {
  using namespace quadTreeFloats;
  double const limit = std::numeric_limits<float>::max() / 4;
  if (!(std::fabs(box.left) < limit && std::fabs(box.top) < limit && std::fabs(box.right) < limit &&
        std::fabs(box.bottom) < limit))
    return false;
  double const m = QUAD_TREE_MARGIN;
  // One slack, at the size of the largest edge, serves all four: a wider slack only leaves a
  // few more children to reachOf.
  double const s = slack(std::max(std::max(std::fabs(box.left), std::fabs(box.top)),
                                  std::max(std::fabs(box.right), std::fabs(box.bottom))));
  apart = QuadEdges::around(box, m + s);
  near = QuadEdges::around(box, m - s);
  if (!box.bUpright) {
    inside = over = QuadEdges::none();
    return true;
  }
  over = QuadEdges::around(box, -(m + s));
  inside = QuadEdges{
      QuadEdges::fourOf(floatAtOrAbove(box.left)), QuadEdges::fourOf(floatAtOrAbove(box.top)),
      QuadEdges::fourOf(floatAbove(box.right)), QuadEdges::fourOf(floatAbove(box.bottom))};
  return true;
}

// An object lying in several leaves is met once for each: its place's bit keeps the repeats
// out. The places are then put in order by sorting them, or, when they lie close together, by
// reading their bits in order, which also clears them.
template <class Put>
void QuadTreeIndex::gatherInListOrder(QuadTreeBox const& box, Rect* exact, Put&& put) {
  // No place is found twice, so the places fit in room for every place of the list, and one more
  // for a repeat written past the last.
  found.resize(listed.size() + 1);
  int* const places = found.data();
  size_t count = 0;
  uint64_t* const bits = placeBits.data();
  int const* const orderOf = orders.data();
  walk(box, exact, [&](int begin, int end) {
    // Counted in a local: the bits' stores could otherwise alias the count.
    size_t n = count;
    for (int k = begin; k < end; k++) {
      int const order = orderOf[k];
      uint64_t& word = bits[static_cast<size_t>(order) >> 6];
      uint64_t const bit = uint64_t(1) << (order & 63);
      // Without a branch: a repeat is written where the next place will go.
      places[n] = order;
      n += (word & bit) == 0;
      word |= bit;
    }
    count = n;
  });
  if (count == 0) return;
  auto const range = std::minmax_element(places, places + count);
  size_t const first = static_cast<size_t>(*range.first) >> 6;
  size_t const last = static_cast<size_t>(*range.second) >> 6;
  if (last - first < 2 * count) {
    for (size_t w = first; w <= last; w++) {
      for (uint64_t word = bits[w]; word != 0; word &= word - 1)
        put(listed[w * 64 + static_cast<size_t>(__builtin_ctzll(word))]);
      bits[w] = 0;
    }
    return;
  }
  std::sort(places, places + count);
  for (size_t i = 0; i < count; i++) {
    size_t const order = static_cast<size_t>(places[i]);
    put(listed[order]);
    bits[order >> 6] = 0;
  }
}
