#pragma once

#include <string>

// One story/free map (table DataMap). IDs 1..120; a row's position in the
// list read from the table is its ID - 1.
class DataMap {
  public:
    int ID = 1;
    std::string SagaName = "Cryvane";
    std::string MapName = "Lissar";      // the map's enemy; "Add" for an extra map
    int MapStar = 0;                     // stars won, 0..3
    std::string MapUnlock = "No";        // story lock flag: "Yes" locked, "No" open
    int MapLv = 1;                       // enemy level
    int MoneyDrop = 50;                  // honors won
    std::string ItemTypeDrop = "Glove";  // an EquipSlot name, or "Random"
    int ItemDropLv = 1;                  // star of the item won
    int MapExp = 100;                    // experience won
    int Quest = 0;                       // game mode of a story battle, 1..4
    std::string FreeUnlock = "No";       // free-mode lock flag

    bool operator==(const DataMap&) const = default;
};
