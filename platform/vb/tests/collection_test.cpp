/*
 * Pins down the behaviour of Collection and CollectionOf: lookup by 1-based position or by key
 * without regard to letter case, insertion next to an existing item, removal, and the error raised
 * by a bad call. The tests build a small collection, apply a few calls and mostly read the whole
 * order back as one string. Failing calls run inside error_of, whose result is compared with the
 * expected error constant.
 */
#include "platform/vb/collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/vb/error.h"
#include "platform/vb/tests/error_of.h"

namespace vb {
namespace {

// Joins the items' text in iteration order, so one string comparison checks both content and
// order.
std::string items_of(const Collection& c) {
  std::string out;
  for (const Variant& v : c) out += v.to_text();
  return out;
}

TEST(CollectionTest, ItemsByPositionAndByKeyWithoutLetterCase) {
  Collection c;
  c.Add("a", "Um");
  c.Add("b");
  c.Add("c", "AÇÃO");
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Item(1), "a");
  EXPECT_EQ(c.Item(3), "c");
  EXPECT_EQ(c.Item("um"), "a");
  EXPECT_EQ(c.Item("ação"), "c");
  EXPECT_EQ(c.Item(Variant("UM")), "a");
  // A Variant holding a number selects by position and one holding text selects by key, so 2.0
  // finds the item that has no key.
  EXPECT_EQ(c.Item(Variant(2.0)), "b");
  EXPECT_EQ(c.Item(std::size_t{2}), "b");
  EXPECT_TRUE(c.has_key("uM"));
  EXPECT_FALSE(c.has_key("b"));
  EXPECT_EQ(items_of(c), "abc");
}

TEST(CollectionTest, AddBeforeAndAfterAPositionOrKey) {
  Collection c;
  c.Add("b", "kb");
  c.Add("d");
  c.Add("a", "ka", before(1));
  // The order grows b, bd, abd, abcd, abcde, xabcde. An empty {} key means no key, so using it
  // several times raises no duplicate error.
  c.Add("c", {}, after("KB"));
  c.Add("e", {}, after(4));
  c.Add("x", {}, before("ka"));
  EXPECT_EQ(items_of(c), "xabcde");
}

TEST(CollectionTest, RemoveKeepsOrderAndFreesTheKey) {
  Collection c;
  for (const char* k : {"k1", "k2", "k3", "k4"}) c.Add(k, k);
  c.Remove(2);
  c.Remove("K4");
  EXPECT_EQ(items_of(c), "k1k3");
  // Positions close up after a removal: k3 was third and is now second.
  EXPECT_EQ(c.Item(2), "k3");
  EXPECT_EQ(error_of([&] { c.Item("k2"); }), kInvalidProcedureCall);
  c.Add("again", "k2");
  EXPECT_EQ(c.Item("k2"), "again");
}

TEST(CollectionTest, MissingKeysPositionsAndDuplicatesRaiseTheirErrors) {
  Collection c;
  c.Add(1, "key");
  // The cases share one collection and run in order, so each relies on the earlier failures having
  // left its single item alone.
  struct Case {
    const char* what;
    std::function<void()> action;
    long error;
  } cases[] = {
      {"duplicate key", [&] { c.Add(2, "KEY"); }, kKeyAlreadyAssociated},
      {"missing key", [&] { c.Item("nokey"); }, kInvalidProcedureCall},
      {"index 0", [&] { c.Item(0); }, kSubscriptOutOfRange},
      {"index past end", [&] { c.Item(2); }, kSubscriptOutOfRange},
      {"remove missing key", [&] { c.Remove("x"); }, kInvalidProcedureCall},
      {"remove bad index", [&] { c.Remove(5); }, kSubscriptOutOfRange},
      {"before bad index", [&] { c.Add(3, {}, before(3)); }, kSubscriptOutOfRange},
      {"after missing key", [&] { c.Add(3, {}, after("x")); }, kInvalidProcedureCall},
      {"null index", [&] { c.Item(Variant::null()); }, kInvalidUseOfNull},
  };
  for (const auto& k : cases) EXPECT_EQ(error_of(k.action), k.error) << k.what;
  EXPECT_EQ(c.Count(), 1);  // failed calls change nothing
}

struct Entry {
  std::string name;
  int uses = 0;
};

TEST(CollectionTest, TypedCollectionSharesObjectsAndKeepsAddresses) {
  CollectionOf<std::shared_ptr<Entry>> entries;
  auto shared = std::make_shared<Entry>(Entry{"caixa"});
  entries.Add(shared, "CX");
  entries.Item("cx")->uses++;
  EXPECT_EQ(shared->uses, 1);

  CollectionOf<Entry> owned;
  owned.Add(Entry{"b"}, "b");
  Entry& b = owned.Item("B");
  // A hundred insertions at the front push the first item to position 101. The reference taken
  // before them must still reach it, so growth may not move stored items.
  for (int i = 0; i < 100; ++i) owned.Add(Entry{"x"}, {}, before(1));
  b.uses = 7;
  EXPECT_EQ(owned.Item(101).uses, 7);
  int total = 0;
  for (Entry& e : owned) total += e.uses;
  EXPECT_EQ(total, 7);
}

}  // namespace
}  // namespace vb
