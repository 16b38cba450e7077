#pragma once

#include <string>

// One skill (table DataSkill). Mode 1..3 are the ki attacks, 4 the ki skill,
// 5..9 the forms "Class2".."Class6"; a hero's rows lie together in Mode order.
class DataSkill {
  public:
    int ID = 1;
    std::string SkillName = "Ki Blast";
    int SkillLv = 0;
    float AtkAdd = 110.0f;  // a whole-number percentage; the column is int
    int KiCost = 100;
    int UpgradeCost = 100;
    std::string Unlock = "Yes";
    std::string HeroUsed = "Hero";
    std::string Image = "NexoSkill1.png";
    int Mode = 1;

    bool operator==(const DataSkill&) const = default;
};
