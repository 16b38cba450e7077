#pragma once

// What a hero's level opens of its skills, on the result screen and in
// training: the first form (mode 5) at hero level 10, the second and third
// (modes 6, 7) at 20 and 30 when the skill listed before them is at level 10.
// The skills screen opens skills its own way, when one of them reaches level
// 10 (SkillScreenMaxSkill, in the skills screen's rules).

#include <string>
#include <vector>

#include "data/DataSkill.h"

// The highest upgrade level of a skill.
inline constexpr int kSkillMaxLv = 10;

// The skill modes (DataSkill::Mode) of the power-up and of the forms a hero
// transforms into.
namespace skill_mode {
inline constexpr int kPowerUp = 4;
inline constexpr int kFirstForm = 5;
inline constexpr int kSecondForm = 6;
inline constexpr int kThirdForm = 7;
inline constexpr int kFourthForm = 8;
}  // namespace skill_mode

// Result screen: the positions in `skills` of the locked skills of `heroName`
// that `level` opens.
std::vector<size_t> ResultScreenSkillUnlocks(const std::vector<DataSkill>& skills, const std::string& heroName,
                                             int level);

// Training: the IDs of the locked skills of `heroName` that a mix to `heroLv`
// opens.
std::vector<int> TrainingSkillUnlocks(const std::vector<DataSkill>& skills, const std::string& heroName, int heroLv);
