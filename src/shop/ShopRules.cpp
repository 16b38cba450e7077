/*
 * Works out what the shop tabs show and what a purchase changes, storing nothing itself. The
 * caller passes in the hero, skill and map lists, the held amounts and the draw function, and gets
 * back cards, prices, unlock lists and new balances. Packs find many of their rows by fixed
 * position, so the order of those lists is part of the rules. PlanPackTab decides how a pack card
 * appears, and PlanPackUnlock, given the hero and skill lists, what buying that card opens.
 */
#include "shop/ShopRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "common/ItemPrice.h"
#include "data/ItemModel.h"

namespace {
constexpr char kLocked[] = "Yes";
constexpr char kTavikGod[] = "TavikGod";
constexpr char kDraskoGod[] = "DraskoGod";

// Positions count from 0 in the lists as passed in, so 10 is the eleventh hero. A row inserted
// ahead of one shifts it silently, without any error.
constexpr size_t kDraskoGodPosition = 10;
constexpr size_t kTavikGodPosition = 11;
constexpr size_t kDraskoPosition = 2;
constexpr size_t kTavikPosition = 3;
constexpr size_t kDraskoSkills[] = {21, 22};
constexpr size_t kTavikSkills[] = {30, 31};
constexpr size_t kPackGateMap = 6;

bool IsGodName(const std::string& name) {
    return name == kTavikGod || name == kDraskoGod;
}

bool Locked(const std::vector<DataHero>& heroes, size_t position) {
    return position < heroes.size() && heroes[position].Unlock == kLocked;
}
// Not the opposite of Locked: past the end of the list, or with a text other than Yes and No, both
// are false.
bool Owned(const std::vector<DataHero>& heroes, size_t position) {
    return position < heroes.size() && heroes[position].Unlock == "No";
}
}  // namespace

// The start modes of the tabs other than the gem tab, which is start mode 1
// and every value not listed.
constexpr std::pair<int, ShopTab> kStartModes[] = {
    {2, ShopTab::Honor}, {3, ShopTab::Exp}, {4, ShopTab::Item}, {5, ShopTab::Pack}};

ShopTab StartTab(int startMode) {
    for (const auto& [mode, tab] : kStartModes) {
        if (mode == startMode) return tab;
    }
    return ShopTab::Gem;
}

// Reads the same table backwards, so one entry serves both directions. Start mode 9 opens the gem
// tab, and that tab maps back to 1.
int StartMode(ShopTab tab) {
    for (const auto& [mode, opened] : kStartModes) {
        if (opened == tab) return mode;
    }
    return 1;
}

const std::array<HonorCard, kShopCards> kHonorCards = {{
    {"HonorShop1.png", 500, 100, 50},
    {"HonorShop2.png", 1000, 300, 100},
    {"HonorShop3.png", 2500, 1000, 250},
    {"HonorShop4.png", 5000, 2500, 500},
    {"HonorShop5.png", 10000, 7500, 1000},
    {"HonorShop6.png", 20000, 20000, 2000},
}};

ShopCard HonorShopCard(int index) {
    const HonorCard& card = kHonorCards.at(static_cast<size_t>(index));
    return {card.image, card.bonus, card.amount + card.bonus, card.price, ShopCurrency::Gems};
}

const std::array<ItemBoxCard, kShopCards> kItemBoxCards = {{
    {"RandomItem1Sao.png", 500, ShopCurrency::Honors, "Lv1-Lv2"},
    {"RandomItem2Sao.png", 1000, ShopCurrency::Honors, "Lv2-Lv3"},
    {"RandomItem3Sao.png", 2000, ShopCurrency::Honors, "Lv3-Lv4"},
    {"RandomItem4Sao.png", 300, ShopCurrency::Gems, "Lv4-Lv5"},
    {"RandomItem5Sao.png", 500, ShopCurrency::Gems, "Lv5-Unique"},
    {"RandomItem.png", 2500, ShopCurrency::Honors, "Lv1-Lv5"},
}};

ShopCard ItemBoxShopCard(int index) {
    const ItemBoxCard& card = kItemBoxCards.at(static_cast<size_t>(index));
    return {card.image, 1, 1, card.price, card.currency};
}

const std::array<const char*, kShopCards> kExpCardImages = {
    "BeanExp.png", "PackBean.png", "LargeBean.png", "Lumaflask.png", "ScaleWalter.png", "EnergyExtractor.png",
};

std::vector<ShopCard> ExpShopCards(const std::vector<DataExp>& rows) {
    std::vector<ShopCard> cards;
    for (size_t k = 0; k < rows.size() && k < kExpCardImages.size(); ++k) {
        cards.push_back({kExpCardImages[k], rows[k].ExpNumber, 1, rows[k].ExpPrice, ShopCurrency::Gems,
                         OfferedPrice(rows[k].ExpPrice).has_value()});
    }
    return cards;
}

const std::array<const char*, kPackCards> kPackImages = {"Pack4.png", "Pack3.png", "Pack1.png", "Pack2.png"};
// One share per hero position, 2080 in all. The all-heroes price reaches 0 with positions 1 to 9
// owned only if kAllHeroesPrice equals that sum.
const std::array<int, 10> kHeroShares = {0, 90, 180, 210, 160, 150, 240, 270, 360, 420};

PackTab PlanPackTab(const std::vector<DataHero>& heroes, const std::vector<DataSkill>& skills,
                    const std::vector<DataMap>& maps) {
    PackTab tab;
    PackCardState& all = tab.cards[0];
    PackCardState& gods = tab.cards[1];
    PackCardState& tavik = tab.cards[2];
    PackCardState& drasko = tab.cards[3];

    all.price = kAllHeroesPrice;
    for (size_t n = 1; n < kHeroShares.size(); ++n) {
        if (Owned(heroes, n)) all.price -= kHeroShares[n];
    }
    // Everything owned leaves the card at its full price under its mark.
    if (all.price == 0) all.price = kAllHeroesPrice;
    all.shown = !heroes.empty();
    // The god heroes are ignored, as the second card sells them. none_of is true for an empty
    // list, hence the test of shown first.
    all.soldOut = all.shown && std::none_of(heroes.begin(), heroes.end(), [](const DataHero& hero) {
                      return !IsGodName(hero.HeroName) && hero.Unlock == kLocked;
                  });

    tab.godLocked1 = Locked(heroes, kDraskoGodPosition);
    tab.godLocked2 = Locked(heroes, kTavikGodPosition);
    gods.price = kGodPackPrice;
    gods.shown = heroes.size() > kTavikGodPosition;
    // One god hero already open is enough to end the offer; the pack sells only while both are
    // locked.
    gods.soldOut = gods.shown && !(tab.godLocked1 && tab.godLocked2);

    tavik.price = Owned(heroes, kTavikPosition) ? kTavikPackOwnedPrice : kTavikPackPrice;
    tavik.shown = skills.size() > kTavikSkills[1];
    tavik.soldOut = tavik.shown && skills[kTavikSkills[0]].Unlock != kLocked;
    if (tavik.soldOut) tavik.price = 0;

    drasko.price = Owned(heroes, kDraskoPosition) ? kDraskoPackOwnedPrice : kDraskoPackPrice;
    drasko.shown = skills.size() > kDraskoSkills[1];
    drasko.soldOut = drasko.shown && skills[kDraskoSkills[0]].Unlock != kLocked;
    if (drasko.soldOut) drasko.price = 0;

    // Until the story reaches this map (or when the list does not hold it)
    // only the all-heroes pack is on offer.
    const bool gateOpen = maps.size() > kPackGateMap && maps[kPackGateMap].MapUnlock != kLocked;
    if (!gateOpen) {
        // Runs last because it overrides the shown flags set above; card 0 is left out of the
        // loop.
        for (int k = 1; k < kPackCards; ++k) tab.cards[static_cast<size_t>(k)].shown = false;
    }
    return tab;
}

PackUnlock PlanPackUnlock(int card, const std::vector<DataHero>& heroes, const std::vector<DataSkill>& skills) {
    PackUnlock unlock;
    auto heroesNamed = [&](const char* name) {
        for (const DataHero& hero : heroes) {
            if (hero.HeroName == name) unlock.heroNames.push_back(hero.HeroName);
        }
    };
    auto lockedSkills = [&](const size_t(&positions)[2]) {
        for (size_t position : positions) {
            if (position < skills.size() && skills[position].Unlock == kLocked)
                unlock.skillPositions.push_back(position);
        }
    };
    switch (card) {
        case 0:
            for (const DataHero& hero : heroes) {
                if (!IsGodName(hero.HeroName) && hero.Unlock == kLocked) unlock.heroNames.push_back(hero.HeroName);
            }
            break;
        case 1:
            heroesNamed(kTavikGod);
            heroesNamed(kDraskoGod);
            break;
        case 2:
            heroesNamed("Tavik");
            lockedSkills(kTavikSkills);
            break;
        case 3:
            heroesNamed("Drasko");
            lockedSkills(kDraskoSkills);
            break;
        default:
            break;
    }
    return unlock;
}

ShopPayment PayShopPrice(int held, int price) {
    // Too little held returns the amount unchanged: 100 against 300 stays 100, while 500 pays and
    // leaves 200. A negative price costs nothing instead of adding to the balance.
    if (held < price) return {false, held};
    return {true, std::max(0, held - std::max(0, price))};
}

int AddCurrency(int held, int added) {
    const int64_t sum = static_cast<int64_t>(held) + added;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<int> CountAfterPurchase(int held, int added) {
    const int count = AddCurrency(held, added);
    // No gain means no count: an added 0, or a held count already at the int maximum. 5 plus 3
    // gives 8.
    if (count <= held) return std::nullopt;
    return count;
}

std::string DrawGrade(const DrawInt& draw) {
    // With even draws over 0, 1 and 2, White comes 9 times in 27, Green 12, Gold 5 and Pink once.
    const int a = draw(0, 2);
    if (a == 0) return "White";
    if (a == 1) return "Green";
    const int b = draw(0, 2);
    if (b == 0) return "Green";
    if (b == 2) return "Gold";
    return draw(0, 2) == 1 ? "Pink" : "Gold";
}

int DrawStar(int card, const DrawInt& draw) {
    if (card >= 0 && card <= 3) {
        // Star card+1 twice as often as card+2.
        const int r = draw(card, card + 2);
        return r == card + 2 ? card + 2 : card + 1;
    }
    if (card == 4) return 5;
    // Other cards climb a chain: each step ends unless the top of its range is drawn. A 5 needs
    // the top number five times running, 1/2 * 1/3 * 1/3 * 1/3 * 1/2 = 1 in 108 with even draws.
    if (const int r1 = draw(1, 2); r1 != 2) return r1;
    if (const int r2 = draw(1, 3); r2 != 3) return r2;
    if (const int r3 = draw(2, 4); r3 != 4) return r3;
    if (const int r4 = draw(3, 5); r4 != 5) return r4;
    return draw(4, 5);
}

std::string DrawSlot(const DrawInt& draw) {
    // The draw's own order of the six slots.
    constexpr const char* kSlots[] = {"Armor", "Boot", "Glimsor", "Earring", "KiMeter", "Glove"};
    // The clamp keeps the index inside the array even if the draw function returns, say, 7, which
    // picks Glove.
    return kSlots[std::clamp(draw(0, 5), 0, 5)];
}

std::array<float, 5> StatRowOffsets(const std::array<bool, 5>& shown) {
    constexpr float kOffsets[5] = {-85, -120, -155, -190, -225};
    std::array<float, 5> offsets{};
    // Runs on through both loops, so shown rows take the first offsets and hidden rows the rest,
    // each offset used once. With rows 0 and 2 shown they get -85 and -120, and rows 1, 3 and 4
    // get -155, -190 and -225.
    size_t next = 0;
    for (size_t row = 0; row < 5; ++row) {
        if (shown[row]) offsets[row] = kOffsets[next++];
    }
    for (size_t row = 0; row < 5; ++row) {
        if (!shown[row]) offsets[row] = kOffsets[next++];
    }
    return offsets;
}
