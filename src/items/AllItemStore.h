#pragma once

// The inventory's only readers and writers of the settings store and the
// database.

#include <vector>

#include "data/DataItem.h"

// What the screen copies when it is built.
struct AllItemLoad {
    bool isMusic = false;
    bool isCharacter = false;
    int tutItem = 0;
    int gems = 0;
    int honors = 0;
    int clickAdv = 0;
    bool readable = false;        // the tables below could be read (false: logged, and every list empty)
    std::vector<DataItem> items;  // the unworn items
};
AllItemLoad LoadAllItem();

// One item of a sale and what it is worth.
struct SaleLine {
    int id = 0;
    int price = 0;
};

enum class SaleOutcome { Sold, Failed };

struct SaleResult {
    SaleOutcome outcome = SaleOutcome::Failed;
    std::vector<int> soldIds;  // the rows that were deleted, in the order given
    int paid = 0;              // the honors credited: the prices of soldIds only
    int honors = 0;            // the honors held afterwards
};

// Deletes the rows of `lines` that no hero wears and credits the prices of
// the rows it really deleted (a row already gone, or worn meanwhile, is kept
// and not paid for) to the honors re-read from the
// settings, held within int range: both are stored or neither is. A database
// that does not open, a delete that fails or an honors total that cannot be
// written sells nothing and pays nothing.
SaleResult ApplySale(const std::vector<SaleLine>& lines);

// The tutorial ran to its end; false (and logged) when that was not stored,
// so the tutorial runs again on the next visit.
bool SaveTutItemDone();
