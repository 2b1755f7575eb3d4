/*
 * Tests KeyedCollection, whose values are reached by 1-based position and by an optional string
 * key compared without regard to letter case. A failed Add or Remove leaves the collection
 * unchanged, and a removal shifts later positions down. Also tests IEwindows, the survey
 * collection, whose Add returns a shared record, or nullptr when the key is already taken.
 */
#include "engine/KeyedCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/IEwindows.h"

namespace vantorix {
namespace {

TEST(KeyedCollection, KeysAreUniqueWithoutRegardToCaseAndFailuresChangeNothing) {
  KeyedCollection<std::string> col;
  EXPECT_TRUE(col.Add("no", "Élan"));
  // "Élan" and "éLAN" collide, so case folding covers accented letters as well.
  EXPECT_FALSE(col.Add("other", "éLAN"));
  EXPECT_TRUE(col.Add("keyless"));
  EXPECT_TRUE(col.Add("empty key", ""));
  EXPECT_EQ(col.Count(), 3u);
  EXPECT_EQ(col.Item("ÉLAN"), "no");
  EXPECT_EQ(col.Item("missing"), std::nullopt);
  // Positions start at 1, so 0 and any position past the end give nullopt.
  EXPECT_EQ(col.Item(0), std::nullopt);
  EXPECT_EQ(col.Item(4), std::nullopt);
  EXPECT_EQ(col.Item(2), "keyless");
  EXPECT_FALSE(col.Remove("missing"));
  EXPECT_FALSE(col.Remove(9));
  EXPECT_EQ(col.Count(), 3u);
}

// A window titled with the browser text alone has the empty title: it must be
// spared, saved and found like any other.
TEST(KeyedCollection, TheEmptyTextIsAKeyLikeAnyOther) {
  KeyedCollection<std::string> col;
  EXPECT_EQ(col.Item(""), std::nullopt);
  EXPECT_TRUE(col.Add("keyless"));
  EXPECT_EQ(col.Item(""), std::nullopt) << "an entry without a key is not under the empty key";
  EXPECT_TRUE(col.Add("no", ""));
  EXPECT_FALSE(col.Add("twice", ""));
  EXPECT_EQ(col.Item(""), "no");
  EXPECT_TRUE(col.Remove(""));
  EXPECT_EQ(col.Item(""), std::nullopt);
  EXPECT_EQ(col.Count(), 1u);
}

TEST(KeyedCollection, RemovalKeepsLaterKeysAndPositionsRight) {
  KeyedCollection<int> col;
  for (int i = 1; i <= 5; ++i) col.Add(i, "k" + std::to_string(i));
  EXPECT_TRUE(col.Remove("K2"));
  EXPECT_TRUE(col.Remove(1));
  EXPECT_EQ(col.Item("k4"), 4);
  // After k2 and then position 1 are removed, k3 is first.
  EXPECT_EQ(col.Item(1), 3);
  // A removed key can be added again, and the new entry goes at the end.
  EXPECT_TRUE(col.Add(2, "k2"));
  std::vector<int> order(col.begin(), col.end());
  EXPECT_EQ(order, (std::vector<int>{3, 4, 5, 2}));
}

TEST(IEwindows, RecordsAreSharedAndReachableByPositionKeyAndEnumeration) {
  auto survey = std::make_shared<IEwindows>();
  const auto first = survey->Add(300, 200, 10, 20, 5678, "Offre", "5678hwnd");
  ASSERT_NE(first, nullptr);
  // The same key in another letter case is refused. The keyless record is not found under "9hwnd",
  // so the only key a record has is the one the caller passes.
  EXPECT_EQ(survey->Add(1, 1, 1, 1, 5678, "Twin", "5678HWND"), nullptr);
  EXPECT_NE(survey->Add(1, 2, 3, 4, 9, "Keyless"), nullptr);
  EXPECT_EQ(survey->Item(1), first);
  EXPECT_EQ(survey->Item("5678hwnd")->Title, "Offre");
  EXPECT_EQ(survey->Item("9hwnd"), nullptr);
  EXPECT_EQ(survey->Item(2)->Title, "Keyless");
  EXPECT_EQ(first->Width, 300);
  EXPECT_EQ(first->Height, 200);
  EXPECT_EQ(first->Left, 10);
  EXPECT_EQ(first->TOp, 20);
  // The caller's pointer keeps the record alive after the collection is released.
  survey.reset();
  EXPECT_EQ(first->Title, "Offre");  // still held by the caller
}

}  // namespace
}  // namespace vantorix
