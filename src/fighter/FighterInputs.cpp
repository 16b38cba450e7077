#include "fighter/FighterInputs.h"

#include "data/Database.h"
#include "engine/Log.h"

std::optional<FighterRows> LoadFighterRows() {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) {
        engine::platformLog(engine::LogLevel::Warn, "Character", "the skill and outfit rows could not be read");
        return std::nullopt;
    }
    FighterRows rows{db->GetDataSkill(), db->GetDataEditHero()};
    db->CloseDB();
    return rows;
}
