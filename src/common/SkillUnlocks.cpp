#include "common/SkillUnlocks.h"

namespace {

using skill_mode::kFirstForm;
using skill_mode::kSecondForm;
using skill_mode::kThirdForm;

// Result screen and training: a form mode and the hero level that opens it,
// and whether the skill before it must be at level 10 first.
struct LevelUnlock {
    int Mode;
    int HeroLv;
    bool NeedsSkillBefore;
};
constexpr LevelUnlock kLevelUnlocks[] = {{kFirstForm, 10, false}, {kSecondForm, 20, true}, {kThirdForm, 30, true}};

// Training's and the result screen's common test: the skill at `row` opens at
// `heroLv`, "the skill before" being the row before it in `skills`.
bool OpensAtLevel(const std::vector<DataSkill>& skills, size_t row, const std::string& heroName, int heroLv) {
    const DataSkill& skill = skills[row];
    if (skill.HeroUsed != heroName || skill.Unlock != "Yes") return false;
    for (const LevelUnlock& rule : kLevelUnlocks) {
        if (skill.Mode != rule.Mode || heroLv < rule.HeroLv) continue;
        if (rule.NeedsSkillBefore && (row == 0 || skills[row - 1].SkillLv < kSkillMaxLv)) continue;
        return true;
    }
    return false;
}

}  // namespace

std::vector<size_t> ResultScreenSkillUnlocks(const std::vector<DataSkill>& skills, const std::string& heroName,
                                             int level) {
    std::vector<size_t> due;
    for (size_t row = 0; row < skills.size(); ++row) {
        if (OpensAtLevel(skills, row, heroName, level)) due.push_back(row);
    }
    return due;
}

std::vector<int> TrainingSkillUnlocks(const std::vector<DataSkill>& skills, const std::string& heroName, int heroLv) {
    std::vector<int> ids;
    for (size_t row = 0; row < skills.size(); ++row) {
        if (OpensAtLevel(skills, row, heroName, heroLv)) ids.push_back(skills[row].ID);
    }
    return ids;
}
