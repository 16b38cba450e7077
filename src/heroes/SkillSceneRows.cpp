/*
 * Builds the nodes of the skill rows once and then refills them for whichever stretch of
 * ListSkillHero is on screen. The two paging handlers move PageOffset by one and call ChangeData,
 * which maps rows to list positions, writes pictures and texts, and hands over to EnableUpgradeBt
 * to choose the control shown at the right of a row. CreateText has to run first, because the
 * other methods use the nodes without checking them. The arrays of nodes are indexed by screen
 * row, not by skill, so what a node shows is valid for the current offset only.
 */
#include <cstdio>

#include <algorithm>
#include "common/DesignNodes.h"
#include "common/PlainName.h"
#include "common/ScreenFrame.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "heroes/SkillScene.h"

using namespace design_nodes;

namespace {
constexpr int kPriceZ = 120;
constexpr int kLockZ = 150;
constexpr float kRowY[kSkillRows] = {572, 397, 222};
constexpr float kGemIconY[kSkillRows] = {604, 427, 254};
constexpr float kGemPriceY[kSkillRows] = {598, 424, 250};
constexpr char kRowFont[] = "fonts/GrayFont.fnt";

// The suffix fills a %s after the number; a format with just %d ignores it, which printf permits.
// The buffer holds 95 characters and the terminator, and snprintf cuts off longer text.
std::string Format(const char* format, int value, const char* suffix = "") {
    char text[96];
    std::snprintf(text, sizeof text, format, value, suffix);
    return text;
}
}  // namespace

// The names, levels and prices given here are starting texts; ChangeData and UpgradeSkillClick
// overwrite them from the skill list.
void SkillScene::CreateText() {
    BgMenu = AddSprite(this, "BgMenu.png", 812, 416, 1, 1, 0);
    BgTitle = AddSprite(this, "Bgtitle.png", 462, 736, 1, 1, 0);
    LbTitle = AddLabel(this, "fonts/GoldFont.fnt", "Skills", 462, 736, 0.8f, 0.65f, kCentre, 0);
    static const char* const kNames[kSkillRows] = {"Zant I", "Zant II", "Zant III"};
    static const int kUnlockLv[kSkillRows] = {20, 20, 50};
    for (int row = 0; row < kSkillRows; ++row) {
        const size_t k = static_cast<size_t>(row);
        const float y = kRowY[row];
        BgSkillRow[k] = AddSprite(this, "SkillSelected.png", 812, y, 1, 1.05f, 0);
        SkillImage[k] = AddSprite(this, "NexoSkill" + std::to_string(row + 1) + ".png", 432, y, 0.94f, 0.94f, 0);
        LbSkillName[k] = AddLabel(this, "fonts/GoldFont.fnt", kNames[row], 502, y + 46, 0.85f, 0.75f, kMiddleLeft, 0);
        LbSkillLv[k] = AddLabel(this, "fonts/PinkFont.fnt", "Lv.1", 502, y + 9, 0.7f, 0.6f, kMiddleLeft, 0);
        // The percent sign goes in as an argument because a bare one in the format would start a
        // conversion. The result reads "Attack: Add x200% Hero ATK".
        LbSkillEffect[k] = AddLabel(this, kRowFont, Format("Attack: Add x%d%s Hero ATK", 200, "%"), 502, y - 24, 0.65f,
                                    0.55f, kMiddleLeft, 0);
        LbSkillUnlock[k] = AddLabel(this, kRowFont, Format("Unlock With Hero Lv %d", kUnlockLv[row]), 502, y - 58,
                                    0.65f, 0.55f, kMiddleLeft, 0);
        SpriteHonorCost[k] = AddSprite(this, "StarBar.png", 1212, y - 32, 0.9f, 0.9f, kPriceZ);
        SpriteGemCost[k] = AddSprite(this, "GemBar.png", 1212, kGemIconY[row], 0.9f, 0.9f, kPriceZ);
        LbGemCost[k] =
            AddLabel(this, "fonts/GreenFont.fnt", "100", 1182, kGemPriceY[row], 0.8f, 0.75f, kMiddleRight, kPriceZ);
        LbHonorCost[k] = AddLabel(this, "fonts/GoldFont.fnt", "1000", 1182, y - 36, 0.8f, 0.75f, kMiddleRight, kPriceZ);
        SpriteLockSkill[k] = AddSprite(this, "LockSkill.png", 1156, y, 1, 1, kLockZ);
        // Prices and locks start hidden: a tap on Upgrade brings out the prices, and
        // EnableUpgradeBt the lock.
        for (engine::Node* node : std::initializer_list<engine::Node*>{
                 SpriteHonorCost[k], SpriteGemCost[k], LbGemCost[k], LbHonorCost[k], SpriteLockSkill[k]})
            node->setVisible(false);
    }
    // One icon and one price serve the gem offer of whichever row has it; EnableUpgradeBt moves
    // them there.
    SpriteVyxGemBar = AddSprite(this, "GemBar.png", 1212, 397, 0.9f, 0.9f, kPriceZ);
    SpriteVyxGemBar->setVisible(false);
    LbVyxGemPrice = AddLabel(this, "fonts/GreenFont.fnt", std::to_string(kVyxGemPrice), 1182, 396, 0.8f, 0.75f,
                             kMiddleRight, kPriceZ);
    LbVyxGemPrice->setVisible(false);
}

void SkillScene::TapUpclick() {
    PlayClickSound(IsMusic);
    // The choice is kept by screen row, so it is dropped before the offset moves and another skill
    // takes that row.
    ResetClickUpgrade();
    // The list scrolls by one skill, not by a whole page: from offset 2 the first row goes on to
    // show position 1. At 0 it stays.
    PageOffset = std::max(0, PageOffset - 1);
    Holds.Show(BtTapUp, PageOffset >= 1);
    Holds.Show(BtTapDown, true);
    ShowUpgradeButtons(false);
    ChangeData(PageOffset);
}

void SkillScene::TapDownClick() {
    PlayClickSound(IsMusic);
    ResetClickUpgrade();
    // The last offset depends on the list's length, so it is worked out on each tap. With last at
    // 2, a tap at offset 1 gives 2, which shows the up button and hides the down button.
    const int last = LastPageStart(ListSkillHero.size());
    PageOffset = std::min(last, PageOffset + 1);
    Holds.Show(BtTapUp, PageOffset >= 1);
    Holds.Show(BtTapDown, PageOffset < last);
    // Buttons of the old offset go off before ChangeData, whose last step switches on those the
    // new rows need.
    ShowUpgradeButtons(false);
    ChangeData(PageOffset);
}

// Safe to repeat with an unchanged offset: purchases call it again to bring the rows in line with
// the list, or to restore the buttons after a failed payment.
void SkillScene::ChangeData(int offset) {
    for (int row = 0; row < kSkillRows; ++row) {
        const size_t k = static_cast<size_t>(row);
        const std::optional<size_t> index = RowIndex(ListSkillHero.size(), offset, row);
        // A row past the end of the list stays empty.
        for (engine::Node* node : std::initializer_list<engine::Node*>{
                 BgSkillRow[k], SkillImage[k], LbSkillName[k], LbSkillLv[k], LbSkillEffect[k], LbSkillUnlock[k]})
            node->setVisible(index.has_value());
        if (!index) continue;
        const DataSkill& skill = ListSkillHero[*index];
        BgSkillRow[k]->setTexture(GetBgImageSelect(skill));
        SkillImage[k]->setTexture(StoredPicture(skill.Image, "SkillScene"));
        // The font is set before the text, here and in EnableUpgradeBt, so that both labels use
        // the row font whatever the row showed before.
        LbSkillEffect[k]->setBMFontFilePath(kRowFont);
        LbSkillUnlock[k]->setBMFontFilePath(kRowFont);
        LbSkillName[k]->setString(skill.SkillName);
        LbSkillLv[k]->setString(Format("Lv.%d", skill.SkillLv));
        const RowTexts texts = SkillRowTexts(skill);
        LbSkillEffect[k]->setString(texts.Effect);
        if (texts.Unlock) LbSkillUnlock[k]->setString(*texts.Unlock);
    }
    // This has to come last: it may replace the background and the two texts just written with
    // those of a locked or offered skill.
    EnableUpgradeBt(offset);
}

// Works in two passes. The first clears upgrade buttons and locks in every row, including rows
// past the end of the list; the second shows what RowStateOf decides for the rows that hold a
// skill.
void SkillScene::EnableUpgradeBt(int first) {
    for (int row = 0; row < kSkillRows; ++row) {
        Holds.Show(BtUpgradeSkill[static_cast<size_t>(row)], false);
        SpriteLockSkill[static_cast<size_t>(row)]->setVisible(false);
    }
    IsBuyVyx4 = false;
    // Heights of the gem offer by row. The first row has no height of its own, just a 0 to keep
    // the index equal to the row.
    constexpr float kOfferIconY[kSkillRows] = {0, 396, 221};
    constexpr float kOfferPriceY[kSkillRows] = {0, 395, 220};
    for (int row = 0; row < kSkillRows; ++row) {
        const size_t k = static_cast<size_t>(row);
        const std::optional<size_t> index = RowIndex(ListSkillHero.size(), first, row);
        if (!index) continue;
        const RowState state = RowStateOf(ListSkillHero, *index, row);
        switch (state.Control) {
            case RowControl::Upgrade:
                Holds.Show(BtUpgradeSkill[k], true);
                break;
            case RowControl::Full:
                // The same sprite shows either "full" or "locked", so the picture is set each time
                // before it is made visible.
                SpriteLockSkill[k]->setTexture("FullSlot.png");
                SpriteLockSkill[k]->setVisible(true);
                break;
            case RowControl::Lock:
                SpriteLockSkill[k]->setTexture("LockSkill.png");
                SpriteLockSkill[k]->setVisible(true);
                break;
            case RowControl::BuyEarly:
                // Remembered for BuySkillVyx, which picks the name of the form to buy from this
                // flag at the time of the tap.
                IsBuyVyx4 = state.BuyVyx4;
                BgSkillRow[k]->setTexture("SkillSelected.png");
                Holds.Show(BtBuySkillVyx, true);
                SpriteVyxGemBar->setVisible(true);
                LbVyxGemPrice->setVisible(true);
                PlaceAtPoint(SpriteVyxGemBar, 1212, kOfferIconY[row]);
                PlaceAtPoint(LbVyxGemPrice, 1182, kOfferPriceY[row]);
                PlaceAtPoint(BtBuySkillVyx, 1157, kRowY[row]);
                break;
        }
        // Texts for a locked skill replace those ChangeData wrote a moment ago; without them the
        // row keeps the normal ones.
        if (state.LockedTexts) {
            LbSkillEffect[k]->setBMFontFilePath(kRowFont);
            LbSkillUnlock[k]->setBMFontFilePath(kRowFont);
            LbSkillEffect[k]->setString(state.LockedTexts->Effect);
            if (state.LockedTexts->Unlock) LbSkillUnlock[k]->setString(*state.LockedTexts->Unlock);
        }
    }
}
