#pragma once

#include <string>

// One team map (table DataMapTeam), IDs 1..64.
class DataMapTeam {
  public:
    int ID = 0;
    std::string MapName = "Lissar";  // the leading opponent
    int MapLv = 150;                 // enemy level
    int MapStar = 0;                 // stars won, 0..3
    std::string MapUnlock = "No";
    std::string ItemDrop = "WhiteGlove1Sao";  // the seed rows hold an EquipSlot name
    int Money = 100;                          // honors the map costs to fight
    int ExpDrop = 0;                          // experience won
    int ModeMap = 0;                          // grade of the item won: 0 Green, 1 Gold, 2 Pink
    int ItemDropLv = 0;                       // star of the item won

    bool operator==(const DataMapTeam&) const = default;
};
