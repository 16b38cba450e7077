#pragma once

// The home menu's only readers and writers of the settings store and the
// database. Currency is re-read at the moment of payment or credit and never
// overflows; the sales pack is paid only after its delivery was committed.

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
    std::vector<DataMap> maps;      // empty when "db.db" could not be read
    std::vector<DataHero> heroes;
    int maxHeroLv = 0;              // the highest HeroLv, locked heroes included
};
HomeLoad LoadHome();

// The ad-click day: on a new day (IsNewAdDay) stores today under
// kUserDayClickAdv and 0 under kUserClickAdv and returns true.
bool ApplyAdDay(int today);

// Plain settings the menu's handlers store.
void SaveModeGame(int mode);
void SaveTutorial(int step);
void SaveIsCharacter(bool isCharacter);
void SaveVote(int vote);
void SaveMusic(bool on);
void SaveGiftLabelFlag();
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
CollectResult ApplyCollect(const DayFlags& flags, int day, int rewardDays, const std::string& nowStamp);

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

enum class PurchaseOutcome { Bought, NotEnoughGems, DeliveryFailed };
struct SalesPurchaseResult {
    PurchaseOutcome outcome = PurchaseOutcome::DeliveryFailed;
    int gems = 0;  // the gems held afterwards
};
// Buys `page` at `stamp` (the purchase's CurrentTime): with gems below the
// price nothing happens; otherwise the three items or the experience counts
// are written in one transaction, and only when it committed are the gems
// paid, kUserSalesOffer cleared and kUserDayOffer stamped.
SalesPurchaseResult ApplySalesPurchase(const SalesPage& page, const std::string& stamp);
