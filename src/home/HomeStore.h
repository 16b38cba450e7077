#pragma once

// The home menu's only readers and writers of the settings store and the
// database. Currency is re-read at the moment of payment or credit and never
// overflows; the sales pack is paid only after its delivery was committed.

#include <optional>
#include <string>
#include <vector>

#include "data/DataHero.h"
#include "data/DataItem.h"
#include "data/DataMap.h"
#include "home/HomeRules.h"

// What the menu copies when it is created.
struct HomeLoad {
    bool isMusic = false;
    int tutorial = 0;
    int gems = 0;
    int vote = 0;
    int rewardDays = 0;
    int modeGame = 0;
    int clickAdv = 0;
    bool readable = false;  // the tables below could be read (false: logged, and every list empty)
    std::vector<DataMap> maps;
    std::vector<DataHero> heroes;
    int maxHeroLv = 0;  // the highest HeroLv, locked heroes included
};
HomeLoad LoadHome();

// The ad-click day: on a new day (IsNewAdDay) stores today under
// kUserDayClickAdv and 0 under kUserClickAdv, both or neither, and returns
// true once they are stored. A reset that could not be stored is logged and
// reported as no new day: the menu keeps the count the store holds.
bool ApplyAdDay(int today);

// What a door or a mode button stores for the next screen, all of it or
// nothing: true once everything given is stored. A failure is logged,
// naming `what` was not stored.
struct DoorSettings {
    std::optional<int> mode;          // kUserModeGame
    std::optional<int> tutorial;      // kUserTutorial
    std::optional<bool> isCharacter;  // kUserIsCharacter

    static DoorSettings Mode(int mode) {
        DoorSettings settings;
        settings.mode = mode;
        return settings;
    }
};
bool SaveDoor(const DoorSettings& settings, const char* what);

// Plain settings the menu's handlers store; each is true once stored, and a
// failure is logged.
bool SaveVote(int vote);
bool SaveMusic(bool on);
bool SaveGiftLabelFlag();
std::string LoadRewardData();
int LoadTutorialSetting();
bool LoadShowAd();

// A daily bonus collect of `day` (0 to 4): kUserReward one lower, the new
// record, and 100 more gems on the stored total.
struct CollectResult {
    DayFlags flags;
    int rewardDays = 0;
    int gems = 0;
};
// The three land together or not at all; nothing when they did not.
std::optional<CollectResult> ApplyCollect(const DayFlags& flags, int day, int rewardDays, const std::string& nowStamp);

// What the sales offer's state reads: kUserDayOffer, kUserSalesOffer and the
// current hero's name.
struct SalesSettings {
    std::string stamp;
    bool forced = false;
    std::string lastHero;
};
SalesSettings LoadSalesSettings();

// The Gold item the sales pack makes of a slot and star; at star 6 it is the
// slot's "Unique" piece, still of grade "Gold".
DataItem MakeSalesItem(const std::string& type, int star);

enum class PurchaseOutcome { Bought, NotEnoughGems, NotStored };
struct SalesPurchaseResult {
    PurchaseOutcome outcome = PurchaseOutcome::NotStored;
    int gems = 0;  // the gems held afterwards
};
// Buys `page` at `stamp` (the purchase's CurrentTime): with gems below the
// price nothing happens; otherwise the three items or the experience counts
// and the payment (the gems, kUserSalesOffer cleared, kUserDayOffer stamped)
// land together or not at all, as one paid change (PaidWrite.h).
SalesPurchaseResult ApplySalesPurchase(const SalesPage& page, const std::string& stamp);
