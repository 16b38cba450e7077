/*
 * Holds the outfit decisions as functions without state of their own. A list of pieces is narrowed
 * to one type, cut into pages of six and given picture places; a chosen piece then gets its
 * currency and its one action. PageFor builds on PageCount, and ActionFor on IsLockedPiece and
 * OutfitColumn, so a change to one of those helpers shifts the answers of the functions above
 * them.
 */
#include "heroes/EditHeroRules.h"

#include <algorithm>

const char* OutfitTypeName(OutfitType type) {
    switch (type) {
        case OutfitType::Shirt:
            return "Shirt";
        case OutfitType::Pant:
            return "Pant";
        case OutfitType::Hair:
            break;
    }
    // Hair breaks out of the switch to here, so a value outside the enumerators also gets a name.
    return "Hair";
}

std::vector<DataEditItem> SortByType(const std::vector<DataEditItem>& items, const std::string& type) {
    std::vector<DataEditItem> sorted;
    std::copy_if(items.begin(), items.end(), std::back_inserter(sorted),
                 [&](const DataEditItem& item) { return item.EditType == type; });
    return sorted;
}

int PageCount(int pieces) {
    if (pieces <= 0) return -1;
    // Taking one off first keeps a full page from opening an empty one: 6 pieces give 5 / 6 = 0, 7
    // give 6 / 6 = 1.
    return (pieces - 1) / kPiecesPerPage;
}

CataloguePage PageFor(int pieces, int pageIndex) {
    const int last = PageCount(pieces);
    if (last < 0 || pageIndex < 0 || pageIndex > last) return {};
    CataloguePage page;
    // The last page gets the remainder: for 14 pieces last is 2, so pages 0 and 1 hold 6 and page
    // 2 holds 14 - 12 = 2.
    page.count = pageIndex < last ? kPiecesPerPage : pieces - kPiecesPerPage * last;
    page.left = pageIndex > 0;
    page.right = pageIndex < last;
    return page;
}

DesignPoint PiecePicturePoint(OutfitType type, int box) {
    struct Offsets {
        float x[3];
        float y[2];
    };
    constexpr Offsets kHair = {{-10, 220, 460}, {-20, -260}};
    constexpr Offsets kShirt = {{-30, 210, 450}, {40, -200}};
    constexpr Offsets kPant = {{-20, 220, 450}, {140, -100}};
    const Offsets& offsets = type == OutfitType::Hair ? kHair : type == OutfitType::Shirt ? kShirt : kPant;
    // The clamp keeps both array indices in range. Boxes run row by row, three to a row: box 4 is
    // column 1 of row 1, for hair (667 + 220, 384 - 260) = (887, 124).
    const int b = std::clamp(box, 0, kPiecesPerPage - 1);
    return {667 + offsets.x[b % 3], 384 + offsets.y[b / 3]};
}

OutfitCurrency CurrencyForPrice(int price) {
    return price <= 499 ? OutfitCurrency::Gems : OutfitCurrency::Honors;
}

int FormIndex(bool vyx1, bool vyx2, bool vyx3) {
    if (vyx1) return 1;
    if (vyx2) return 2;
    if (vyx3) return 3;
    return 0;
}

const std::string& OutfitColumn(const DataEditHero& row, OutfitType type) {
    switch (type) {
        case OutfitType::Shirt:
            return row.Shirt;
        case OutfitType::Pant:
            return row.Pant;
        case OutfitType::Hair:
            break;
    }
    return row.Hair;
}

std::string& OutfitColumn(DataEditHero& row, OutfitType type) {
    // The cast to const selects the other overload; without it this function would call itself.
    // Casting const away is allowed because `row` came in as non-const.
    return const_cast<std::string&>(OutfitColumn(static_cast<const DataEditHero&>(row), type));
}

bool IsLockedPiece(const DataEditItem& piece) {
    return piece.EditUnlock == "Yes";
}

OutfitAction ActionFor(const DataEditItem& piece, const DataEditHero* formRow, OutfitType type) {
    // The lock is tested first, so a locked piece gets Unlock even when the form's column names
    // it.
    if (IsLockedPiece(piece)) return OutfitAction::Unlock;
    if (formRow != nullptr && OutfitColumn(*formRow, type) == piece.EditName) return OutfitAction::Drop;
    return OutfitAction::Equip;
}

std::optional<std::string> PreviewFrameName(std::string_view name) {
    if (!IsPlainName(name)) return std::nullopt;
    return std::string(name) + "_luyenluc_00.png";
}
