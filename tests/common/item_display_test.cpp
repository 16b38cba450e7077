#include <gtest/gtest.h>

#include "common/ItemDisplay.h"

namespace {

// The level against the grade's cap: White 10, Green 15, Gold 20, Pink 25,
// Unique 30; a grade outside the five has no text.
TEST(ItemDisplayTest, LevelAgainstTheCapOfTheGrade) {
    EXPECT_EQ(ItemLevelText("White", 7), "Lv.7/10");
    EXPECT_EQ(ItemLevelText("Green", 0), "Lv.0/15");
    EXPECT_EQ(ItemLevelText("Gold", 3), "Lv.3/20");
    EXPECT_EQ(ItemLevelText("Pink", 25), "Lv.25/25");
    EXPECT_EQ(ItemLevelText("Unique", 30), "Lv.30/30");
    EXPECT_FALSE(ItemLevelText("Silver", 1));
}

}  // namespace
