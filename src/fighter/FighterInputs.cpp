#include "fighter/FighterInputs.h"

#include "data/Database.h"
#include "engine/Log.h"

std::optional<FighterRows> LoadFighterRows() {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) {
        engine::platformLog(engine::LogLevel::Warn, "Character", "the skill and outfit rows could not be read");
        return std::nullopt;
    }
    const ReadRows<DataSkill> skills = db->GetDataSkill();
    const ReadRows<DataEditHero> outfits = db->GetDataEditHero();
    db->CloseDB();
    if (!skills.Readable() || !outfits.Readable()) {
        engine::platformLog(engine::LogLevel::Warn, "Character", "the skill and outfit rows could not be read");
        return std::nullopt;
    }
    return FighterRows{skills, outfits};
}
