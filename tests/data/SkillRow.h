#pragma once

#include <string>

#include "data/DataSkill.h"

// A skill row of `hero` for the unlock rules: its place in the hero's list
// (`mode`), the hero level it opens at (`lv`) and whether it is still locked
// ("Yes") or already open ("No"); the other columns keep their defaults.
inline DataSkill SkillRow(int id, const std::string& hero, int mode, int lv, const std::string& unlock = "Yes") {
    DataSkill skill;
    skill.ID = id;
    skill.HeroUsed = hero;
    skill.Mode = mode;
    skill.SkillLv = lv;
    skill.Unlock = unlock;
    return skill;
}
