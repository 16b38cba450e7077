#include "heroes/SelectHeroStore.h"

#include <algorithm>

#include "common/SettingsKeys.h"
#include "data/RowUpdate.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "maps/BossMapRules.h"

namespace {

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

bool UpdateOneRow(const std::string& sql, const SqlValues& values) {
    return UpdateGameRow("SelectHero", sql, values);
}

const char* const kTwoHeroSlotUpdates[] = {
    "UPDATE Data2Player SET Hero1Name = ? ",
    "UPDATE Data2Player SET Hero2Name = ? ",
};
const char* const kTeamSlotUpdates[] = {
    "UPDATE DataTeam SET Hero1Name = ? ",
    "UPDATE DataTeam SET Hero2Name = ? ",
    "UPDATE DataTeam SET Hero3Name = ? ",
    "UPDATE DataTeam SET Hero4Name = ? ",
};

const char* CurrencyKey(Currency currency) {
    return currency == Currency::Gems ? kUserGems : kUserHonors;
}

}  // namespace

SelectHeroLoad LoadSelectHero() {
    SelectHeroLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.tutorialStep = settings().getIntegerForKey(kUserTutorial);
    load.gems = settings().getIntegerForKey(kUserGems);
    load.honors = settings().getIntegerForKey(kUserHonors);
    load.lastHero = settings().getStringForKey(kUserLastHero);
    load.modeGame = settings().getIntegerForKey(kUserModeGame);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);

    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        load.databaseOpened = true;
        load.maps = db->GetDataMap();
        load.heroes = db->GetDataHero();
        load.editHeroes = db->GetDataEditHero();
        if (IsTwoHeroMode(load.modeGame)) load.slots = db->GetData2Player();
        if (IsTeamMode(load.modeGame)) load.slots = db->GetDataTeam();
        db->CloseDB();
    }
    const size_t count = static_cast<size_t>(SlotCount(load.modeGame));
    load.storedSlots = static_cast<int>(std::min(load.slots.size(), count));
    load.slots.resize(count, kEmptySlot);
    return load;
}

PurchaseResult ApplyHeroPurchase(const std::string& heroName, Currency currency, int price, bool forced) {
    const int held = settings().getIntegerForKey(CurrencyKey(currency));
    const Payment payment = PayPrice(held, price, forced);
    if (!payment.paid) return {PurchaseStatus::NotEnough, held};
    if (!UpdateOneRow("UPDATE DataHero SET Unlock ='No' WHERE HeroName = ?", {heroName})) {
        return {PurchaseStatus::WriteFailed, held};
    }
    settings().setIntegerForKey(CurrencyKey(currency), payment.remaining);
    return {PurchaseStatus::Paid, payment.remaining};
}

bool ApplySlot(int mode, int slot, const std::string& name) {
    if (slot < 0 || slot >= SlotCount(mode)) return false;
    const char* sql = IsTeamMode(mode) ? kTeamSlotUpdates[slot] : kTwoHeroSlotUpdates[slot];
    return UpdateOneRow(sql, {name});
}

FeeResult ApplyBossFee(int mode) {
    const int held = settings().getIntegerForKey(kUserHonors);
    const Payment payment = PayPrice(held, BossFeeForMode(mode), false);
    if (!payment.paid) return {FeeStatus::NotEnough, held};
    if (payment.remaining != held) settings().setIntegerForKey(kUserHonors, payment.remaining);
    return {FeeStatus::Paid, payment.remaining};
}

void ApplySelectedHero(const std::string& heroName, int tutorialBefore, int tutorialAfter, bool toEquipment) {
    if (tutorialAfter != tutorialBefore) settings().setIntegerForKey(kUserTutorial, tutorialAfter);
    settings().setStringForKey(kUserLastHero, heroName);
    if (toEquipment) settings().setBoolForKey(kUserIsCharacter, true);
}

void ApplyTutorialStep(int step) {
    settings().setIntegerForKey(kUserTutorial, step);
}

void ApplyModeGame(int mode) {
    settings().setIntegerForKey(kUserModeGame, mode);
}

int StoredModeGame() {
    return settings().getIntegerForKey(kUserModeGame);
}
