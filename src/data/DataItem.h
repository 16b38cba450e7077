#pragma once

#include <string>

// One owned item (table DataItem). A default-constructed DataItem is the
// empty-slot placeholder (ID 0, "GloveSlot.png").
class DataItem {
  public:
    int ID = 0;
    std::string ItemName = "Slots";
    int ItemStar = 0;
    std::string ItemLv = "White";  // the grade (ItemGrade), stored as text
    int UpLv = 0;                  // upgrade level; a new item starts at 1
    float AtkAdd = 0.0f;
    float DefAdd = 0.0f;
    float HpAdd = 0.0f;
    float KiAdd = 0.0f;
    float CritAdd = 0.0f;
    std::string Used = "No";         // "Yes" while a hero wears it
    std::string ItemType = "Glove";  // an EquipSlot name
    std::string ItemImage = "GloveSlot.png";
    std::string HeroUsed = "Unknow";  // HeroName of the wearer, "Unknow" for nobody

    bool operator==(const DataItem&) const = default;
};
