#include "maps/MapRows.h"

#include <algorithm>

#include "common/SettingsKeys.h"
#include "data/Database.h"

std::vector<DataMap> ReadMapRows() {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) return {};
    std::vector<DataMap> maps = db->GetDataMap();
    db->CloseDB();
    for (DataMap& row : maps) {
        row.MoneyDrop = std::max(row.MoneyDrop, 0);
        row.MapExp = std::max(row.MapExp, 0);
    }
    return maps;
}
