#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SkillUnlocks.h"
#include "tests/data/SkillRow.h"

namespace {

// The first form needs no skill before it, so it opens at hero level 10 even
// from the first row of the list; a second form there has no row before it
// and never opens.
TEST(SkillUnlocksTest, TheFirstRowOfTheList) {
    struct Case {
        int mode;
        int heroLv;
        bool opens;
    };
    const Case cases[] = {{5, 9, false}, {5, 10, true}, {5, 50, true}, {6, 50, false}};
    for (const Case& c : cases) {
        const std::vector<DataSkill> list = {SkillRow(7, "Hero", c.mode, 10)};
        EXPECT_EQ(ResultScreenSkillUnlocks(list, "Hero", c.heroLv),
                  c.opens ? std::vector<size_t>{0} : std::vector<size_t>{})
            << c.mode << " at " << c.heroLv;
        EXPECT_EQ(TrainingSkillUnlocks(list, "Hero", c.heroLv), c.opens ? std::vector<int>{7} : std::vector<int>{})
            << c.mode << " at " << c.heroLv;
    }
}

}  // namespace
