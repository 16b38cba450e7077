#include "home/HomeStore.h"

#include <algorithm>
#include <climits>

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "data/ItemModel.h"
#include "data/Transaction.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {
constexpr char kLogTag[] = "Home";
const char* const kPackSlots[] = {"Glove", "Armor", "Boot"};

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

// A currency total after adding `amount`, kept within int range.
int AddClamped(int total, long long amount) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(total) + amount, 0, INT_MAX));
}

bool DeliverPage(Database& db, const SalesPage& page) {
    if (page.expRows.empty()) {
        for (const char* type : kPackSlots) {
            if (!StoreNewItem(MakeSalesItem(type, page.star))) return false;
        }
        return true;
    }
    for (int row : page.expRows) {
        if (!db.Execute("UPDATE DataExp SET Number = Number + ? WHERE ID = ?", {page.expCount, row})) return false;
        if (db.ChangedRows() != 1) {
            engine::platformLog(engine::LogLevel::Error, kLogTag, "no DataExp row %d to credit", row);
            return false;
        }
    }
    return true;
}
}  // namespace

HomeLoad LoadHome() {
    HomeLoad load;
    load.isMusic = store().getBoolForKey(kUserMusic);
    load.tutorial = store().getIntegerForKey(kUserTutorial);
    load.gems = store().getIntegerForKey(kUserGems);
    load.vote = store().getIntegerForKey(kUserVote);
    load.rewardDays = store().getIntegerForKey(kUserReward);
    load.modeGame = store().getIntegerForKey(kUserModeGame);
    load.clickAdv = store().getIntegerForKey(kUserClickAdv);
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        load.maps = db->GetDataMap();
        load.heroes = db->GetDataHero();
        for (const DataHero& hero : load.heroes) load.maxHeroLv = std::max(load.maxHeroLv, hero.HeroLv);
        db->CloseDB();
    }
    return load;
}

bool ApplyAdDay(int today) {
    if (!IsNewAdDay(store().getIntegerForKey(kUserDayClickAdv), today)) return false;
    store().setIntegerForKey(kUserDayClickAdv, today);
    store().setIntegerForKey(kUserClickAdv, 0);
    return true;
}

void SaveModeGame(int mode) {
    store().setIntegerForKey(kUserModeGame, mode);
}
void SaveTutorial(int step) {
    store().setIntegerForKey(kUserTutorial, step);
}
void SaveIsCharacter(bool isCharacter) {
    store().setBoolForKey(kUserIsCharacter, isCharacter);
}
void SaveVote(int vote) {
    store().setIntegerForKey(kUserVote, vote);
}
void SaveMusic(bool on) {
    store().setBoolForKey(kUserMusic, on);
}
void SaveGiftLabelFlag() {
    store().setBoolForKey(kUserLbClickAd, true);
}
std::string LoadRewardData() {
    return store().getStringForKey(kUserDataReward);
}
int LoadTutorialSetting() {
    return store().getIntegerForKey(kUserTutorial);
}
bool LoadShowAd() {
    return store().getBoolForKey(kUserShowAd);
}

CollectResult ApplyCollect(const DayFlags& flags, int day, int rewardDays, const std::string& nowStamp) {
    CollectResult result;
    result.flags = CollectDay(flags, day);
    result.rewardDays = rewardDays - 1;
    store().setIntegerForKey(kUserReward, result.rewardDays);
    store().setStringForKey(kUserDataReward, RewardRecordText(nowStamp, result.flags));
    result.gems = AddClamped(store().getIntegerForKey(kUserGems), kBonusGems);
    store().setIntegerForKey(kUserGems, result.gems);
    return result;
}

SalesSettings LoadSalesSettings() {
    return SalesSettings{store().getStringForKey(kUserDayOffer), store().getBoolForKey(kUserSalesOffer),
                         store().getStringForKey(kUserLastHero)};
}

DataItem MakeSalesItem(const std::string& type, int star) {
    DataItem item = MakeNewItem(type, star, "Gold");
    if (star >= 6) {
        item.ItemName = "Unique" + type;
        item.ItemImage = item.ItemName + ".png";
    }
    return item;
}

SalesPurchaseResult ApplySalesPurchase(const SalesPage& page, const std::string& stamp) {
    SalesPurchaseResult result;
    const int held = std::max(0, store().getIntegerForKey(kUserGems));
    result.gems = held;
    if (held < page.price) {
        result.outcome = PurchaseOutcome::NotEnoughGems;
        return result;
    }
    Database* db = Database::sharedDB();
    bool delivered = false;
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        delivered = RunInTransaction(*db, [&] { return DeliverPage(*db, page); });
        db->CloseDB();
    }
    if (!delivered) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "the sales pack could not be delivered: nothing paid");
        return result;
    }
    result.gems = held - page.price;
    store().setIntegerForKey(kUserGems, result.gems);
    store().setBoolForKey(kUserSalesOffer, false);
    store().setStringForKey(kUserDayOffer, stamp);
    result.outcome = PurchaseOutcome::Bought;
    return result;
}
