/*
 * Reads the map table for a screen and raises negative rewards, so a stored MoneyDrop of -5 comes
 * out as 0.
 */
#include "maps/MapRows.h"

#include <algorithm>

#include "common/SettingsKeys.h"
#include "data/GameTables.h"

MapRows ReadMapRows(const char* tag) {
    MapRows rows;
    rows.readable = ReadGameTables(tag, [&](Database& db, ReadCheck& read) { read(rows.maps, db.GetDataMap()); });
    for (DataMap& row : rows.maps) {
        row.MoneyDrop = std::max(row.MoneyDrop, 0);
        row.MapExp = std::max(row.MapExp, 0);
    }
    return rows;
}
