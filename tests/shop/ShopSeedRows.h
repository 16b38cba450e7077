#pragma once

#include <initializer_list>
#include <vector>

#include "tests/heroes/SeedRows.h"

// A new game's rows as the shop reads them: the heroes and maps of SeedRows
// with the skill and experience rows beside them.
class ShopSeedRows : public SeedRows {
  protected:
    void SetUp() override {
        SeedRows::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(open());
        skills = db()->GetDataSkill().rows;
        exps = db()->GetDataExp().rows;
        db()->CloseDB();
        ASSERT_GT(skills.size(), 31u);
        ASSERT_EQ(exps.size(), 6u);
    }
    void ownPositions(std::initializer_list<size_t> positions) {
        for (size_t position : positions) heroes.at(position).Unlock = "No";
    }
    void openPackGate() { openRows({6}); }

    std::vector<DataSkill> skills;
    std::vector<DataExp> exps;
};
