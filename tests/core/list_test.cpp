// The indexed list: growth by the grain, order, and setting entries.
#include <gtest/gtest.h>

#include <vector>

#include "ulk/core/list.h"

namespace {

struct Item : ulkNode {};

std::vector<ulkNode*> Entries(const ulkList& list) {
    std::vector<ulkNode*> entries;
    for (int i = 0; i < list.GetCount(); ++i) entries.push_back(list.GetEntry(i));
    return entries;
}

}  // namespace

TEST(ListTest, GrowsByGrainAndKeepsOrder) {
    Item items[12];
    for (int grain : {10, 0, -5}) {
        ulkList list(grain);
        EXPECT_EQ(list.RemHead(), nullptr);
        EXPECT_EQ(list.RemTail(), nullptr);
        for (int i = 0; i < 12; ++i) {
            ASSERT_TRUE(list.AddTail(&items[i]));
            // Room for the entry plus the grain; a negative grain never leaves fewer slots.
            EXPECT_GE(list.mMaxEntries, i + 1) << grain;
        }
        EXPECT_EQ(list.mMaxEntries, grain == 10 ? 22 : 12);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(list.GetEntry(i), &items[i]) << grain;
    }
}

TEST(ListTest, SetEntryReplacesAppendsOrRefusesAndRemoveClosesTheGap) {
    Item a, b, x, y;
    ulkList list;
    list.AddTail(&a);
    list.AddTail(&a);
    EXPECT_EQ(list.GetIndex(&a), 0);  // stored twice: the lower index
    EXPECT_TRUE(list.SetEntry(1, &b));
    EXPECT_TRUE(list.SetEntry(2, &x));
    EXPECT_FALSE(list.SetEntry(4, &y));  // one past the count: refused, no hole
    EXPECT_EQ(Entries(list), (std::vector<ulkNode*>{&a, &b, &x}));
    EXPECT_EQ(x.mList, &list);
    EXPECT_EQ(y.mList, nullptr);
    list.Remove(1);  // the last but one: the tail moves down
    EXPECT_EQ(Entries(list), (std::vector<ulkNode*>{&a, &x}));
}
