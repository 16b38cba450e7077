#pragma once

// The only place where the shop reads and writes the settings and "db.db":
// the loader of its set-up and the savers of its purchases. Each purchase
// re-reads the currency it takes and stores what it delivers together with the
// payment: both land or neither does (WriteFailed, nothing changed).

#include <string>
#include <vector>

#include "data/DataExp.h"
#include "data/DataHero.h"
#include "data/DataItem.h"
#include "data/DataMap.h"
#include "data/DataSkill.h"
#include "shop/ShopRules.h"

struct ShopLoad {
    bool isMusic = false;
    int gems = 0;
    int honors = 0;
    int clickAdv = 0;
    int tutorialStep = 0;
    // Every row in table order; all empty when "db.db" could not be opened or read.
    bool readable = false;
    std::vector<DataHero> heroes;
    std::vector<DataSkill> skills;
    std::vector<DataMap> maps;
    std::vector<DataExp> exps;
};
ShopLoad LoadShop();

enum class ShopPurchaseStatus { Paid, NotEnough, WriteFailed };
struct ShopPurchaseResult {
    ShopPurchaseStatus status = ShopPurchaseStatus::NotEnough;
    // The stored amounts after the call.
    int gems = 0;
    int honors = 0;
};

// `price` gems for `honors` more honors (which stop at the int range's top).
ShopPurchaseResult ApplyHonorPurchase(int price, int honors);
// `price` gems for experience row `expId`, whose count becomes `newNumber`.
ShopPurchaseResult ApplyExpPurchase(int price, int expId, int newNumber);
// `price` gems for unlocking these heroes (by name) and skills (by ID).
ShopPurchaseResult ApplyPackPurchase(int price, const std::vector<std::string>& heroNames,
                                     const std::vector<int>& skillIds);
// `price` of `currency` for `item`, stored as a new DataItem row.
ShopPurchaseResult ApplyItemBoxPurchase(ShopCurrency currency, int price, const DataItem& item);
