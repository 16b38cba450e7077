#pragma once

// The shop's rules over plain values: the start tab, what each tab's cards
// show, cost and grant, the pack prices from what the player owns, the
// random item box draw and the drawn-item view's rows. No engine type, no
// settings store, no database.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/ShopTab.h"
#include "data/DataExp.h"
#include "data/DataHero.h"
#include "data/DataMap.h"
#include "data/DataSkill.h"

// The tab a start mode opens: 2 honors, 3 experience items, 4 item boxes,
// 5 packs, any other value the gem tab.
ShopTab StartTab(int startMode);
// The start mode that opens `tab`: StartTab's inverse.
int StartMode(ShopTab tab);

enum class ShopCurrency { Gems, Honors };

// The cards a tab shows, at most six. A card is what its handler stores and
// what the purchase takes and grants.
struct ShopCard {
    std::string image;  // the card's picture, also the detail panel's
    int number = 1;     // the amount the detail panel shows first
    int total = 1;      // what a purchase grants (honors, items, 1)
    int price = 0;      // whole gems or honors
    ShopCurrency currency = ShopCurrency::Gems;
    bool offered = true;  // false: its stored price is no price (OfferedPrice), the card is not shown
};

// ---------------------------------------------------------------- honor tab

struct HonorCard {
    const char* image;
    int amount;  // shown on the card
    int bonus;   // shown as "+bonus"; credited with the amount
    int price;   // gems
};
inline constexpr int kShopCards = 6;
extern const std::array<HonorCard, kShopCards> kHonorCards;
ShopCard HonorShopCard(int index);

// ---------------------------------------------------------------- item-box tab

struct ItemBoxCard {
    const char* image;
    int price;
    ShopCurrency currency;
    const char* levels;  // the detail panel's level range
};
extern const std::array<ItemBoxCard, kShopCards> kItemBoxCards;
ShopCard ItemBoxShopCard(int index);

// ---------------------------------------------------------------- experience tab

extern const std::array<const char*, kShopCards> kExpCardImages;
// The cards of the experience rows that exist, at most six: price and
// experience from the row, one item granted, the picture by position; a row
// whose price is no price gives a card that is not offered, in its place.
std::vector<ShopCard> ExpShopCards(const std::vector<DataExp>& rows);

// ---------------------------------------------------------------- pack tab

inline constexpr int kPackCards = 4;
inline constexpr int kAllHeroesPrice = 2080;
inline constexpr int kGodPackPrice = 1500;
inline constexpr int kTavikPackPrice = 900;
inline constexpr int kTavikPackOwnedPrice = 690;
inline constexpr int kDraskoPackPrice = 800;
inline constexpr int kDraskoPackOwnedPrice = 620;
extern const std::array<const char*, kPackCards> kPackImages;
// The all-heroes pack's share of each hero position 1..9 (index 0 unused).
extern const std::array<int, 10> kHeroShares;

struct PackCardState {
    bool shown = false;    // the lists hold the card's rows and the story gate lets it through
    bool soldOut = false;  // the expired mark shows and the card cannot be bought
    int price = 0;
};
struct PackTab {
    std::array<PackCardState, kPackCards> cards{};
    bool godLocked1 = false;  // hero position 10 still locked
    bool godLocked2 = false;  // hero position 11 still locked
};
// The four packs from the player's rows. Cards whose rows the lists do not
// hold are not shown; cards 2 to 4 wait for the story map at position 6.
PackTab PlanPackTab(const std::vector<DataHero>& heroes, const std::vector<DataSkill>& skills,
                    const std::vector<DataMap>& maps);

// What buying pack `card` (0..3) unlocks: the hero names (one statement each)
// and the skill positions (unlocked by their ID).
struct PackUnlock {
    std::vector<std::string> heroNames;
    std::vector<size_t> skillPositions;
};
PackUnlock PlanPackUnlock(int card, const std::vector<DataHero>& heroes, const std::vector<DataSkill>& skills);

// ---------------------------------------------------------------- payment

// Pays `price` from `held` when it covers it; what is left otherwise.
struct ShopPayment {
    bool paid = false;
    int remaining = 0;
};
ShopPayment PayShopPrice(int held, int price);
// `held` + `added`, stopping at the int range's ends.
int AddCurrency(int held, int added);
// The count of an experience item after a purchase adds `added` to `held`;
// nothing when the count is at the int range's top and would not grow.
std::optional<int> CountAfterPurchase(int held, int added);

// ---------------------------------------------------------------- item box draw

// A uniform whole number in lo..hi (inclusive).
using DrawInt = std::function<int(int lo, int hi)>;

// White 9/27, Green 12/27, Gold 5/27, Pink 1/27; never "Unique".
std::string DrawGrade(const DrawInt& draw);
// The star of item-box card `card` (0..5): card k (0..3) gives star k+1 or
// k+2, card 4 star 5, card 5 (or any other) the chained draw 1..5.
int DrawStar(int card, const DrawInt& draw);
// One of the six EquipSlot names.
std::string DrawSlot(const DrawInt& draw);

// ---------------------------------------------------------------- drawn-item view

// Which stat rows the view shows and its level text: common/ItemDisplay.h.
// The view's row offsets from the centre: shown rows stacked from the top,
// the hidden ones on the offsets left.
std::array<float, 5> StatRowOffsets(const std::array<bool, 5>& shown);
