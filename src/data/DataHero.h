#pragma once

#include <string>

// One hero (table DataHero). HeroName is the key of the hero's skills, worn
// items and sprite sheets; "Hero" is the custom hero.
class DataHero {
  public:
    int ID = 1;
    std::string HeroName = "Hero";
    int HeroStar = 1;  // rank, 1..4
    int HeroLv = 1;
    float HeroExp = 0.0f;  // all experience gathered
    float Atk = 100.0f;    // stats include the bonuses of the worn items
    float Def = 17.0f;
    float Hp = 500.0f;
    float Ki = 80.0f;
    float Crit = 0.0f;
    int GloveID = 0;  // DataItem IDs worn per slot; 0 = empty slot
    int ArmorID = 0;
    int BootID = 0;
    int GlimsorID = 0;
    int EarringID = 0;
    int KiMeterID = 0;
    std::string Unlock = "Yes";  // "Yes" until the player owns the hero
    float AtkGrow = 10.0f;       // gained per level
    float DefGrow = 1.0f;
    float HpGrow = 50.0f;
    float KiGrow = 15.0f;
    float CritGrow = 0.0f;
    float HeroUpExp = 0.0f;     // size of the current level's step
    float HeroTotalExp = 0.0f;  // gathered experience at which the next level comes

    bool operator==(const DataHero&) const = default;
};
