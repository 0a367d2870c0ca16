/*
 * These tests drive HeteroList over a small class hierarchy of their own. Each test first reloads
 * a class table through readHeirarchy. It then gives the list prototypes whose makeCopy builds
 * objects by class name. saveAllObjects writes each object's class name and text, then
 * END_OBJECTS, and loadObjects reads that text back. The destructor counter in the base lets tests
 * see which calls destroy objects and which only drop them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/GetParents.h"
#include "core/HeteroList.h"
#include "support/LogCapture.h"

// Expected log lines and "type:value" pairs are both compared as vectors of strings.
typedef std::vector<std::string> Lines;

// A small object protocol of the tests' own: a base, and a prototype side that copies itself
// and reads and writes its text.
class HlTestBase {
 public:
  // Counts destructor runs of every derived object across all tests, so tests compare the count
  // before and after an action, never its absolute value.
  virtual ~HlTestBase() { deaths++; }
  static int deaths;
};
int HlTestBase::deaths = 0;

class HlTestSaver : public HlTestBase {
 public:
  // Prototype side: the list takes a prototype's copy and fills it with initFromFile; madeBy
  // travels with the copy so a test can see which prototype made an object.
  virtual HlTestSaver* makeCopy() = 0;
  // Reads one word and writes it with no newline; the saved text "HlTestShip\n3\n" shows the list
  // adds the line breaks itself.
  virtual void initFromFile(std::istream& in) { in >> value; }
  virtual void saveToFile(std::ostream& out) { out << value; }
  std::string value = "v";
  std::string madeBy;
};

class HlTestShip : public HlTestSaver {
 public:
  // Only madeBy is copied, not value, so a loaded object's value can come only from the stream.
  HlTestSaver* makeCopy() override {
    HlTestShip* copy = new HlTestShip;
    copy->madeBy = madeBy;
    return copy;
  }
};

// Writes two words and reads them back.
class HlTestPost : public HlTestSaver {
 public:
  HlTestSaver* makeCopy() override {
    HlTestPost* copy = new HlTestPost;
    copy->madeBy = madeBy;
    return copy;
  }
  // Two words per record: "4 5" reads back as value "4" and second "5".
  void initFromFile(std::istream& in) override { in >> value >> second; }
  void saveToFile(std::ostream& out) override { out << value << " " << second; }
  std::string second = "w";
};

// Its inherited makeCopy returns an HlTestShip, so a load of "HlTestLazy" yields an HlTestShip and
// logs the mismatch.
class HlTestLazy : public HlTestShip {};  // inherits a makeCopy of another class

class HlTestBroken : public HlTestSaver {
 public:
  // A null copy stops the load at that record and makes loadObjects return false.
  HlTestSaver* makeCopy() override { return nullptr; }
};

class HlTestPlain : public HlTestBase {};  // no text of its own
class HlTestKept : public HlTestShip {};   // left out of the table's savers
// Its second table parent is Persistant, so saveAllObjects writes it only to the file named by its
// path argument.
class HlTestLevelBound : public HlTestShip {};

typedef HeteroList<HlTestBase, HlTestSaver> HlTestList;

namespace {
void loadTestTable() {
  // Cleared first so every test starts from the same table, whatever earlier tests loaded.
  getHeirarchy().clear();
  // Each line names a class and then its parents, closed by ";"; HlTestBase and Persistant list no
  // parent.
  std::istringstream in(
      "HlTestSaver HlTestBase ;\nHlTestShip HlTestSaver ;\nHlTestPost HlTestSaver ;\n"
      "HlTestLazy HlTestShip ;\nHlTestBroken HlTestSaver ;\nHlTestPlain HlTestBase ;\n"
      "HlTestKept HlTestBase ;\nHlTestLevelBound HlTestShip Persistant ;\nHlTestBase ;\n"
      "Persistant ;\n");
  readHeirarchy(in);
}

template <class T>
T* proto(std::string const& madeBy) {
  T* p = new T;
  p->madeBy = madeBy;
  return p;
}

template <class T>
T* object(std::string const& value) {
  T* p = new T;
  p->value = value;
  return p;
}

// The path is empty, so persistent objects are left out of the text, as the persistence test
// shows.
std::string saved(HlTestList& list) {
  std::ostringstream out;
  list.saveAllObjects(out, "");
  return out.str();
}

// Objects that are not savers, such as HlTestPlain, show "-" for their value.
Lines typesAndValues(HlTestList& list) {
  Lines result;
  for (int i = 0; i < list.size(); i++) {
    HlTestSaver* s = dynamic_cast<HlTestSaver*>(list.at(i));
    result.push_back(getType(list.at(i)) + ":" + (s ? s->value : "-"));
  }
  return result;
}

class HeteroListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loadTestTable();
    // HlTestPost appears twice so a test can show that the first match, "p2", makes the object and
    // not "p3".
    list.setPrototypes({proto<HlTestShip>("p1"), proto<HlTestPost>("p2"), proto<HlTestPost>("p3")});
  }
  HlTestList list;
};
}  // namespace

TEST_F(HeteroListTest, EmptyListWritesOnlyTheMarkerAndReadsBackEmpty) {
  EXPECT_EQ(saved(list), "END_OBJECTS\n");
  std::istringstream in(saved(list));
  EXPECT_TRUE(list.loadObjects(in));
  EXPECT_EQ(list.size(), 0);
}

TEST_F(HeteroListTest, WritesClassNameAndTextPerObjectAndReadsThemBack) {
  list.newObject(object<HlTestShip>("3"));
  HlTestPost* post = object<HlTestPost>("4");
  post->second = "5";
  list.newObject(post);
  std::string text = saved(list);
  EXPECT_EQ(text, "HlTestShip\n3\nHlTestPost\n4 5\nEND_OBJECTS\n");

  HlTestList copy;
  copy.setPrototypes({proto<HlTestShip>("p1"), proto<HlTestPost>("p2")});
  // The trailing text shows that loading stops at the marker and leaves the rest of the stream for
  // the caller.
  std::istringstream in(text + "the level goes on");
  EXPECT_TRUE(copy.loadObjects(in));
  EXPECT_EQ(typesAndValues(copy), (Lines{"HlTestShip:3", "HlTestPost:4"}));
  EXPECT_EQ(dynamic_cast<HlTestPost*>(copy.at(1))->second, "5");
  // The stream stands right after the marker.
  std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The rest starts with "\n" because only the marker word is consumed, not the line break after
  // it.
  EXPECT_EQ(rest, "\nthe level goes on");
}

TEST_F(HeteroListTest, LayoutBetweenWordsCarriesNoMeaning) {
  for (char const* text : {"HlTestShip 3 HlTestPost 4 5 END_OBJECTS",
                           "\n\nHlTestShip\n\n3\n\n\nHlTestPost\n4\n5\n\nEND_OBJECTS\n\n",
                           "HlTestShip\t3\tHlTestPost 4\n5 END_OBJECTS"}) {
    HlTestList fresh;
    fresh.setPrototypes({proto<HlTestShip>("p1"), proto<HlTestPost>("p2")});
    std::istringstream in(text);
    EXPECT_TRUE(fresh.loadObjects(in)) << text;
    EXPECT_EQ(typesAndValues(fresh), (Lines{"HlTestShip:3", "HlTestPost:4"})) << text;
  }
}

TEST_F(HeteroListTest, EndOfInputEndsTheSection) {
  struct Case {
    char const* text;
    int count;
  };
  // A last word with nothing after it is not used, not even as a record.
  for (Case c : {Case{"HlTestShip 3 END_OBJECTS", 1},
                 {"", 0},
                 {"HlTestShip 3", 1},
                 {"HlTestShip 3 HlTestShip", 1}}) {
    LogCapture log;
    HlTestList fresh;
    fresh.setPrototypes({proto<HlTestShip>("p1")});
    std::istringstream in(c.text);
    EXPECT_TRUE(fresh.loadObjects(in)) << c.text;
    EXPECT_EQ(fresh.size(), c.count) << c.text;
    EXPECT_EQ(log.text(), "") << c.text;
  }
}

TEST_F(HeteroListTest, UnknownClassStopsTheSectionAfterItsName) {
  LogCapture log;
  std::istringstream in("HlTestShip 3 HlTestNothing 7 HlTestShip 8 END_OBJECTS");
  // Objects read before the unknown name stay in the list, and its text "7" is left unread in the
  // stream.
  EXPECT_FALSE(list.loadObjects(in));
  EXPECT_EQ(typesAndValues(list), Lines{"HlTestShip:3"});
  EXPECT_EQ(log.lines(), (Lines{"Error: Object of type not found.  Type:", "HlTestNothing",
                                "Need to set prototypes?"}));
  std::string next;
  in >> next;
  EXPECT_EQ(next, "7");
}

TEST_F(HeteroListTest, FirstMatchingPrototypeMakesTheObject) {
  std::istringstream in("HlTestPost 1 2 END_OBJECTS");
  EXPECT_TRUE(list.loadObjects(in));
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(dynamic_cast<HlTestSaver*>(list.at(0))->madeBy, "p2");
}

TEST_F(HeteroListTest, NoPrototypesIsLogged) {
  LogCapture log;
  HlTestList empty;
  std::istringstream in("HlTestShip 3 END_OBJECTS");
  EXPECT_FALSE(empty.loadObjects(in));
  EXPECT_EQ(log.lines(), (Lines{"Error: No prototypes in loadObjects",
                                "Error: Object of type not found.  Type:", "HlTestShip",
                                "Need to set prototypes?"}));
}

TEST_F(HeteroListTest, CopyOfAnotherClassIsLoggedAndKept) {
  LogCapture log;
  // This replaces the three prototypes from SetUp, so only HlTestLazy can be made.
  list.setPrototypes({proto<HlTestLazy>("lazy")});
  std::istringstream in("HlTestLazy 3 END_OBJECTS");
  EXPECT_TRUE(list.loadObjects(in));
  EXPECT_EQ(typesAndValues(list), Lines{"HlTestShip:3"});
  EXPECT_EQ(log.lines(), Lines{"HlTestLazy doesn't match HlTestShip, makeCopy not implemented "
                               "for derived object?"});
}

TEST_F(HeteroListTest, PrototypeThatMakesNothingFailsTheLoad) {
  LogCapture log;
  list.setPrototypes({proto<HlTestShip>("p1"), proto<HlTestBroken>("broken")});
  std::istringstream in("HlTestShip 1 HlTestBroken 2 HlTestShip 3 END_OBJECTS");
  EXPECT_FALSE(list.loadObjects(in));
  EXPECT_EQ(typesAndValues(list), Lines{"HlTestShip:1"});
  EXPECT_EQ(log.lines(), Lines{"Error: makeCopy gave no object for type: HlTestBroken"});
}

TEST_F(HeteroListTest, ObjectWithoutTextIsSkippedWholeAndTheSectionStaysReadable) {
  LogCapture log;
  list.newObject(object<HlTestShip>("1"));
  // HlTestPlain is skipped whole, name and text, so the copy reads exactly 2 objects.
  list.newObject(new HlTestPlain);
  list.newObject(object<HlTestShip>("2"));
  std::string text = saved(list);
  EXPECT_EQ(text, "HlTestShip\n1\nHlTestShip\n2\nEND_OBJECTS\n");
  EXPECT_EQ(log.lines(), (Lines{"Error: object cannot be saved: HlTestPlain",
                                "because it's not of type: HlTestSaver"}));
  HlTestList copy;
  copy.setPrototypes({proto<HlTestShip>("p1")});
  std::istringstream in(text);
  EXPECT_TRUE(copy.loadObjects(in));
  EXPECT_EQ(copy.size(), 2);
}

TEST_F(HeteroListTest, ObjectOutsideTheTableIsLoggedAndStillWritten) {
  LogCapture log;
  list.newObject(object<HlTestKept>("1"));
  EXPECT_EQ(saved(list), "HlTestKept\n1\nEND_OBJECTS\n");
  EXPECT_EQ(log.lines(), (Lines{"Error: object cannot be saved: HlTestKept",
                                "because it's not of type: HlTestSaver"}));
}

TEST_F(HeteroListTest, PersistantObjectsGoOnlyToTheirOwnFile) {
  list.newObject(object<HlTestShip>("1"));
  list.newObject(object<HlTestLevelBound>("2"));
  list.newObject(object<HlTestShip>("3"));
  EXPECT_EQ(saved(list), "HlTestShip\n1\nHlTestShip\n3\nEND_OBJECTS\n");
  char path[] = "/tmp/qorpersistXXXXXX";
  // mkstemp gives a unique file; stale text is written to it first so the check shows the save
  // truncates the file rather than appending.
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    std::ofstream stale(path);
    stale << "old contents that must go\n";
  }
  std::ostringstream out;
  list.saveAllObjects(out, path);
  EXPECT_EQ(out.str(), "HlTestShip\n1\nHlTestShip\n3\nEND_OBJECTS\n");
  std::ifstream in(path);
  std::stringstream persisted;
  persisted << in.rdbuf();
  EXPECT_EQ(persisted.str(), "HlTestLevelBound\n2\nEND_OBJECTS\n");
  std::remove(path);
}

TEST_F(HeteroListTest, RemoveHandsTheObjectBackAndDeleteDestroysIt) {
  HlTestShip* a = object<HlTestShip>("a");
  HlTestShip* b = object<HlTestShip>("b");
  // On the heap: the release build's inliner would see a delete of a stack object on the path
  // that the list never takes for an object it does not hold.
  auto outsider = std::make_unique<HlTestShip>();
  list.newObject(a);
  list.newObject(b);
  int deaths = HlTestBase::deaths;
  // For an object the list does not hold, both calls leave the list unchanged and destroy nothing.
  list.removeObject(outsider.get());
  list.deleteObject(outsider.get(), true);
  EXPECT_EQ(list.size(), 2);
  // removeObject only detaches, so ownership of a returns to the test, which deletes it at the
  // end.
  list.removeObject(a);
  EXPECT_EQ(typesAndValues(list), Lines{"HlTestShip:b"});
  EXPECT_EQ(HlTestBase::deaths, deaths);
  list.deleteObject(b, true);
  EXPECT_EQ(list.size(), 0);
  EXPECT_EQ(HlTestBase::deaths, deaths + 1);
  delete a;
}

TEST_F(HeteroListTest, DeleteObjectsDestroysAndClearDoesNot) {
  HlTestShip* kept = object<HlTestShip>("k");
  list.newObject(kept);
  int deaths = HlTestBase::deaths;
  // clear drops the pointers without destroying; kept is added again, so deleteObjects destroys
  // two objects here.
  list.clear();
  EXPECT_EQ(list.size(), 0);
  EXPECT_EQ(HlTestBase::deaths, deaths);
  list.newObject(kept);
  list.newObject(object<HlTestShip>("x"));
  list.deleteObjects();
  EXPECT_EQ(list.size(), 0);
  EXPECT_EQ(HlTestBase::deaths, deaths + 2);
}

TEST_F(HeteroListTest, NewPrototypesReplaceAndDestroyTheOld) {
  int deaths = HlTestBase::deaths;
  // The 3 counts the three prototypes from SetUp, destroyed when they are replaced.
  list.setPrototypes({proto<HlTestPost>("only")});
  EXPECT_EQ(HlTestBase::deaths, deaths + 3);
  std::istringstream in("HlTestShip 1 END_OBJECTS");
  LogCapture log;
  EXPECT_FALSE(list.loadObjects(in));
}

TEST(HeteroListDestruction, NullPrototypeIsLoggedAndTheOthersDestroyed) {
  LogCapture log;
  int deaths = HlTestBase::deaths;
  {
    HlTestList list;
    list.setPrototypes({proto<HlTestShip>("a"), nullptr, proto<HlTestPost>("b")});
    list.newObject(object<HlTestShip>("x"));
  }
  // 3 deaths are the two non-null prototypes plus the one object; the null entry is only logged.
  EXPECT_EQ(HlTestBase::deaths, deaths + 3);
  EXPECT_EQ(log.lines(), Lines{"Error: NULL prototype"});
}
