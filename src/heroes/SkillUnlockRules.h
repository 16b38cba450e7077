#pragma once

// What unlocks a skill, screen by screen, kept side by side because the three
// screens that open skills do it differently:
//  - the result screen opens the first form (mode 5) at hero level 10, the
//    second and third (modes 6, 7) at 20 and 30 when the skill listed before
//    them is at level 10;
//  - training opens the same modes at the same hero levels, by row ID;
//  - the skills screen opens the next skill of a chain when one reaches
//    level 10, the second and third forms only from hero level 20 and 30; it
//    never opens the first form, and the fourth and fifth only announce
//    themselves (they are bought for gems).

#include <string>
#include <vector>

#include "data/DataSkill.h"

// Result screen: the positions in `skills` of the locked skills of `heroName`
// that `level` opens.
std::vector<size_t> ResultScreenSkillUnlocks(const std::vector<DataSkill>& skills, const std::string& heroName,
                                             int level);

// Training: the IDs of the locked skills of `heroName` that a mix to `heroLv`
// opens.
std::vector<int> TrainingSkillUnlocks(const std::vector<DataSkill>& skills, const std::string& heroName, int heroLv);

// Skills screen: what a skill of `mode` that just reached level 10 brings.
enum class MaxSkillOutcome {
    Nothing,       // a chain end, or the next skill is already open
    NeedHeroLv,    // the hero's level is too low for the next form
    UnlockNext,    // the next skill of the chain is opened
    AnnounceNext,  // the next form is now offered for gems, still locked
};
struct MaxSkillResult {
    MaxSkillOutcome Outcome = MaxSkillOutcome::Nothing;
    int NextId = 0;  // the skill opened or announced
    bool operator==(const MaxSkillResult&) const = default;
};
// `list` is the hero's skill list, `heroLv` the hero's level.
MaxSkillResult SkillScreenMaxSkill(const std::vector<DataSkill>& list, int mode, int heroLv);
