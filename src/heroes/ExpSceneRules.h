#pragma once

// The rules of hero training as plain functions: the level preview of the
// experience lying in the mixing slots (the training curve of
// common/LevelCurves.h), the stat growth it brings, and the skills a mix
// unlocks.

#include <string>
#include <vector>

#include "data/DataExp.h"
#include "data/DataHero.h"
#include "data/DataSkill.h"

inline constexpr int kTrainingSlots = 5;
inline constexpr int kExpKinds = 6;

// The hero as it would be after mixing.
struct ExpPreview {
    int Lv = 1;
    float Exp = 0.0f;       // total experience
    float TotalExp = 0.0f;  // total at which the level after Lv is reached
    float UpExp = 0.0f;     // span of level Lv
    bool operator==(const ExpPreview&) const = default;
};
// The preview with nothing in the slots: the hero itself.
ExpPreview PreviewOf(const DataHero& hero);

// The span of `level` on the training curve with the hero's stored span.
float GetHeroLv(const DataHero& hero, int level);

// The slots now hold `expAdd` experience in all, `added` more than before:
// the preview's experience becomes the hero's plus `expAdd` and it climbs
// while its experience is strictly above the level's total. A level whose
// span or total the float cannot hold is not entered. Returns the levels
// gained.
int PreviewInsert(ExpPreview& preview, const DataHero& hero, int expAdd);
// `removed` experience left the slots: the preview falls back through the
// levels it can no longer pay for (the hero's own level keeps the hero's
// own span; it never falls below the hero's level). Returns the levels lost.
int PreviewRemove(ExpPreview& preview, const DataHero& hero, int removed);

// The hero's five stats moved by `levels` times its growth.
void AddGrowth(DataHero& hero, int levels);

// The preview's progress inside its level, and its fill in percent (0 for a
// span of 0).
float PreviewProgress(const ExpPreview& preview);
float PreviewPercent(const ExpPreview& preview);

// The hero after a mix: the preview's level and experience over `hero`
// (whose stats the preview already raised).
DataHero MixedHero(const DataHero& hero, const ExpPreview& preview);

// The IDs of the skill rows a mix unlocks for a hero of `heroName` at
// `heroLv`: still locked ("Yes"), mode 5 from level 10, mode 6 from level 20
// and mode 7 from level 30, the last two only when the row before them in
// the list exists and its skill level is above 9.
std::vector<int> SkillUnlocks(const std::vector<DataSkill>& skills, const std::string& heroName, int heroLv);

// The picture of an experience item kind (0..5), as the slots show it.
std::string ExpPicture(int kind);
