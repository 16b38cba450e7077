#pragma once

#include "common/PlainName.h"

// The custom hero's outfit rules over plain values: the catalogue pages, the
// currency of a price, the form rows, which action fits a chosen piece, and
// which names may become sheet and frame names. No engine type is used here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataEditHero.h"
#include "data/DataEditItem.h"

inline constexpr int kPiecesPerPage = 6;
inline constexpr int kOutfitForms = 4;
inline constexpr int kOutfitTypes = 3;

enum class OutfitType { Hair, Shirt, Pant };
// "Hair", "Shirt", "Pant": the EditType of the pieces of a type.
const char* OutfitTypeName(OutfitType type);

// The pieces whose EditType is exactly `type`, in table order.
std::vector<DataEditItem> SortByType(const std::vector<DataEditItem>& items, const std::string& type);

// The index of the last page of `pieces` pieces: -1 for none, 0 for 1..6,
// 1 for 7..12, ...
int PageCount(int pieces);

// What page `pageIndex` shows: how many boxes are filled and which arrows.
struct CataloguePage {
    int count = 0;
    bool left = false;
    bool right = false;
};
CataloguePage PageFor(int pieces, int pageIndex);

// Where the piece pictures of a type stand, box by box (design points).
struct DesignPoint {
    float x;
    float y;
};
DesignPoint PiecePicturePoint(OutfitType type, int box);

enum class OutfitCurrency { Gems, Honors };
// 499 and below in gems, 500 and above in honors.
OutfitCurrency CurrencyForPrice(int price);

// The form index (row of the outfit table, 0..3) of the form flags, tested
// in the order first, second, third transformation; otherwise the base form.
int FormIndex(bool vyx1, bool vyx2, bool vyx3);

// The column of `row` that dresses `type`.
const std::string& OutfitColumn(const DataEditHero& row, OutfitType type);
std::string& OutfitColumn(DataEditHero& row, OutfitType type);

// Whether the piece is still for sale ("Yes"; any other text counts as owned).
bool IsLockedPiece(const DataEditItem& piece);

enum class OutfitAction { Unlock, Equip, Drop };
// The one action button a chosen piece gets: Unlock while locked, Drop when
// the form wears it in the type's column, Equip otherwise. Without the
// form's row an owned piece can be put on.
OutfitAction ActionFor(const DataEditItem& piece, const DataEditHero* formRow, OutfitType type);

// "<name>_luyenluc_00.png" for a plain name; nothing for any other.
std::optional<std::string> PreviewFrameName(std::string_view name);
