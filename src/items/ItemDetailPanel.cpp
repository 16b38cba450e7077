/*
 * Builds the detail panel with sample content and later rewrites the same nodes for each item
 * shown. Show writes the texts, then takes the layout from StatRowsOf and passes it to
 * SetShowItemText for visibility and SetPostionText for height. The arrays all share the row order
 * ATK, DEF, HP, KI, CRIT, so a change of order must be made in each of them. Node pointers are
 * checked for null before use.
 */
#include "items/ItemDetailPanel.h"

#include "common/DesignSize.h"
#include "common/ItemDisplay.h"
#include "common/PlainName.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "items/ItemDetailRules.h"
#include "items/ItemNodes.h"

using namespace items;

namespace {
constexpr char kGold[] = "fonts/GoldFont.fnt";
constexpr char kWhite[] = "fonts/WhiteFont.fnt";
}  // namespace

void ItemDetailPanel::Build(engine::Node* screen, const Sample& sample) {
    Picture = AddSprite(screen, sample.picture, 155, 644, 0.85f, 0.85f);
    Type = AddLabel(screen, kGold, "Glove", 155, 359, 1, 0.9f, kCentre);
    Level = AddLabel(screen, kGold, sample.levelText, 155, 537, 0.65f, 0.55f, kCentre);
    const char* const captions[] = {"ATK", "DEF", "HP", "KI", "CRIT"};
    const char* const values[] = {"100", "10", "1500", "1000", "0.5"};
    for (size_t row = 0; row < 5; ++row) {
        // The rows start at 502, 477, 452, 427 and 402. Measured from the centre line at 384 these
        // are 118, 93, 68, 43 and 18, the offsets of kInOrder in ItemDetailRules.cpp.
        const float y = 502.0f - 25.0f * static_cast<float>(row);
        StatNames[row] = AddLabel(screen, kWhite, captions[row], 57, y, 0.5f, 0.45f, kMiddleLeft);
        StatValues[row] = AddLabel(screen, kGold, values[row], 137, y, 0.5f, 0.45f, kMiddleLeft);
    }
}

void ItemDetailPanel::Show(const DataItem& item) {
    if (Picture != nullptr) Picture->setTexture(StoredPicture(item.ItemImage, "ItemDetail"));
    SetText(Type, ItemTypeText(item.ItemType));
    if (const auto level = ItemLevelText(item.ItemLv, item.UpLv)) SetText(Level, *level);
    const auto texts = StatValueTexts(item);
    for (size_t row = 0; row < 5; ++row) SetText(StatValues[row], texts[row]);
    const auto rows = StatRowsOf(item.ItemType, item.ItemLv);
    // The five values are already written at this point; only the visibility and places of the
    // rows keep their earlier state.
    if (!rows) return;
    SetShowItemText(rows->shown[0], rows->shown[1], rows->shown[2], rows->shown[3], rows->shown[4]);
    SetPostionText(rows->offsets[0], rows->offsets[1], rows->offsets[2], rows->offsets[3], rows->offsets[4]);
}

void ItemDetailPanel::SetShowItemText(bool atk, bool def, bool hp, bool ki, bool crit) {
    const bool shown[] = {atk, def, hp, ki, crit};
    for (size_t row = 0; row < 5; ++row) {
        for (engine::Label* label : {StatNames[row], StatValues[row]}) {
            if (label != nullptr) label->setVisible(shown[row]);
        }
    }
}

void ItemDetailPanel::SetPostionText(float atk, float def, float hp, float ki, float crit) {
    const float offsets[] = {atk, def, hp, ki, crit};
    const DesignSize frame = DesignSize::Current();
    for (size_t row = 0; row < 5; ++row) {
        // Scales a design offset to the real frame. With an origin of 0 and a visible height of
        // 1536, an offset of 118 gives 768 + 236 = 1004. Only y changes, so the columns keep the x
        // set in Build.
        const float y = frame.origin.y + frame.visible.height / 2 + frame.visible.height * offsets[row] / 768.0f;
        for (engine::Label* label : {StatNames[row], StatValues[row]}) {
            if (label != nullptr) label->setPositionY(y);
        }
    }
}
