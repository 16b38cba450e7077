#include "maps/MapRows.h"

#include <algorithm>

#include "common/SettingsKeys.h"
#include "data/Database.h"

std::vector<DataMap> ReadMapRows() {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) return {};
    ReadRows<DataMap> maps = db->GetDataMap();
    db->CloseDB();
    if (!maps.Readable()) return {};
    for (DataMap& row : maps) {
        row.MoneyDrop = std::max(row.MoneyDrop, 0);
        row.MapExp = std::max(row.MapExp, 0);
    }
    return maps;
}
