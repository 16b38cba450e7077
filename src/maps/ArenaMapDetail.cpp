// The detail pop-up of a difficulty and the locking of the screen's buttons.
#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "maps/ArenaMap.h"

using namespace design_nodes;

namespace {
// The panel and its content lie above the star-up's dim layers at 100, the two buttons above the
// panel, and the not-saved notice at 400 above them all.
constexpr int kDetailZ = 200;
constexpr int kDetailMenuZ = 300;
constexpr float kDetailStarScale = 1.44f;
constexpr float kOpenSeconds = 0.2f;
constexpr float kFightGrowSeconds = 0.12f;
constexpr int kStarRowTag = 16105;  // the delayed star row on the layer
}  // namespace

// Builds the whole pop-up once, hidden; later openings only swap its pictures and texts. It must
// run after CreateMenu, because ScreenButtons copies the card and Close pointers into the notice's
// hold, and they are null until then. The panel starts with a height scale of 0 so that the first
// opening grows it from nothing.
void ArenaMap::CreateMapDetail() {
    BgDetail = AddSprite(this, "BgDetailShop.png", 667, 396, 1, 0, kDetailZ);
    LbMapLv = AddLabel(this, "fonts/GrayFont.fnt", "Normal", 667, 669, 0.85f, 0.75f, kCentre, kDetailZ);
    EnemyDetail = AddSprite(this, "MapGuard.png", 667, 572, 1, 1, kDetailZ);
    StarBgDetail = AddSprite(this, "Hero0Sao.png", 667, 472, kDetailStarScale, kDetailStarScale, kDetailZ);
    for (int k = 0; k < kArenaStarSlots; ++k) {
        // The five stars stand at 563, 615, 667, 719 and 771, centred on the panel's 667.
        StarDetail[static_cast<size_t>(k)] = AddSprite(this, "Hero1Sao.png", 563.0f + 52.0f * static_cast<float>(k),
                                                       472, kDetailStarScale, kDetailStarScale, kDetailZ);
    }
    LbMission = AddLabel(this, "fonts/GrayFont.fnt", "Defeat 8 Enemies", 667, 424, 0.6f, 0.5f, kCentre, kDetailZ);
    BgBorder = AddSprite(this, "BgBorder.png", 667, 379, 1, 0.75f, kDetailZ);
    LbItemDrop = AddLabel(this, "fonts/GoldFont.fnt", "Item Drop", 667, 379, 0.8f, 0.65f, kCentre, kDetailZ);
    LbMoney = AddLabel(this, "fonts/GoldFont.fnt", "100->1000", 742, 319, 0.65f, 0.55f, kMiddleRight, kDetailZ);
    HonorIcon = AddSprite(this, "StarBar.png", 765, 321, 0.65f, 0.65f, kDetailZ);
    ItemDrop = AddSprite(this, "RandomItem1Sao.png", 667, 234, 0.6f, 0.6f, kDetailZ);
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{BgDetail, LbMapLv, EnemyDetail, StarBgDetail, LbMission, BgBorder,
                                              LbItemDrop, LbMoney, HonorIcon, ItemDrop}) {
        node->setVisible(false);
    }
    for (engine::Sprite* star : StarDetail) star->setVisible(false);
    MenuDetail = AddMenu(this, kDetailMenuZ);
    CloseDetailBt = AddButton(MenuDetail, "CloseBt.png", 837, 664, 0.75f, 0.75f, [this] { CloseDetailClick(); });
    FightBt = AddButton(MenuDetail, "MapFightBt.png", 667, 131, 0, 1, [this] { FightClick(); });
    Holds.Show(CloseDetailBt, false);
    Holds.Show(FightBt, false);
    // The cards bind the difficulty the notice is about, and the pop-up's
    // buttons act on it: the notice holds them all.
    ButtonHolds::Buttons behind = ScreenButtons();
    behind.insert(behind.end(), {FightBt, CloseDetailBt});
    Notice.HoldWhileOpen(BoxHold{&Holds, kNoticeHold, false, behind});
}

// Fills the pop-up for one difficulty and opens it. An index outside the three cards or past the
// loaded rows changes nothing and opens nothing. The texts and pictures can be swapped before the
// opening because the content only shows once the panel has grown.
void ArenaMap::ChangeDetailMap(int index) {
    if (index < 0 || index >= kArenaDifficulties || index >= static_cast<int>(ListDataArena.size())) return;
    const ArenaCard& card = ArenaCards()[static_cast<size_t>(index)];
    EnemyDetail->setTexture(card.enemyPicture);
    ItemDrop->setTexture(card.itemPicture);
    LbMapLv->setString(card.name);
    LbMapLv->setBMFontFilePath(card.font);
    LbMoney->setString(MoneyRangeText(ListDataArena[static_cast<size_t>(index)].MoneysDrop));
    // The row is read again when the stars show: a star recorded meanwhile
    // is counted.
    stopActionByTag(kStarRowTag);
    // The wait equals the panel's growing time, so the stars come with the rest of the content.
    // The action runs on the layer, out of reach of the stopAllActions calls in ShowDetailMap; its
    // tag is what lets a second opening or a close cancel it.
    engine::Action* starRow =
        engine::Sequence::create(engine::DelayTime::create(kOpenSeconds), engine::CallFunc::create([this, index] {
                                     // onExit empties the list, so the index checked on entry is
                                     // checked again before the row is read.
                                     if (index < static_cast<int>(ListDataArena.size())) {
                                         ChangeStarDetail(ListDataArena[static_cast<size_t>(index)].MapsStar);
                                     }
                                 }));
    starRow->setTag(kStarRowTag);
    runAction(starRow);
    ShowDetailMap(true);
}

// Hides all five first, so going from a difficulty with four stars to one with two leaves no star
// behind. A count of 3 shows elements 0 to 2.
void ArenaMap::ChangeStarDetail(int count) {
    for (engine::Sprite* star : StarDetail) star->setVisible(false);
    const int shown = DetailStarsShown(count);
    for (int k = 0; k < shown; ++k) StarDetail[static_cast<size_t>(k)]->setVisible(true);
}

// Opening holds the cards and Close, grows the panel for 0.2 s, shows the content, then widens
// Fight for 0.12 s. Closing hides the content first and shrinks the empty panel afterwards.
void ArenaMap::ShowDetailMap(bool show) {
    if (show) {
        Holds.Hold(kPopupHold, ScreenButtons());
        // A closing still under way is stopped, so its last step cannot hide
        // the panel under the content that this opening shows.
        BgDetail->stopAllActions();
        FightBt->stopAllActions();
        BgDetail->setVisible(true);
        BgDetail->runAction(engine::Sequence::create(
            ScaleToDesign(kOpenSeconds, 1, 1.24f), engine::CallFunc::create([this] {
                for (engine::Node* node :
                     std::initializer_list<engine::Node*>{LbMission, LbMapLv, StarBgDetail, LbItemDrop, BgBorder}) {
                    node->setVisible(true);
                }
                // Fight and the pop-up's close are shown and hidden through Holds, not setVisible,
                // because the not-saved notice can hold these same buttons.
                Holds.Show(FightBt, true);
                Holds.Show(CloseDetailBt, true);
                for (engine::Node* node :
                     std::initializer_list<engine::Node*>{ItemDrop, EnemyDetail, LbMoney, HonorIcon}) {
                    node->setVisible(true);
                }
                FightBt->runAction(ScaleToDesign(kFightGrowSeconds, 1, 1));
            })));
        return;
    }
    // A star row still waiting would otherwise light its stars on a pop-up that is already closed.
    stopActionByTag(kStarRowTag);
    // The content goes at once, in the tap's own frame: a fight tapped in the
    // same frame as the close finds nothing to press.
    for (engine::Sprite* star : StarDetail) star->setVisible(false);
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{LbMission, LbMapLv, StarBgDetail, BgBorder, LbItemDrop}) {
        node->setVisible(false);
    }
    Holds.Show(FightBt, false);
    Holds.Show(CloseDetailBt, false);
    for (engine::Node* node : std::initializer_list<engine::Node*>{ItemDrop, EnemyDetail, LbMoney, HonorIcon}) {
        node->setVisible(false);
    }
    FightBt->runAction(ScaleToDesign(kFightGrowSeconds, 0, 1));
    // The cards are released before the panel has shrunk, so a card tapped during those 0.2 s can
    // open the pop-up again; the opening branch stops this closing for that case.
    Holds.Release(kPopupHold);
    BgDetail->runAction(engine::Sequence::create(ScaleToDesign(kOpenSeconds, 0, 0),
                                                 engine::CallFunc::create([this] { BgDetail->setVisible(false); })));
}

// Only x is converted here; the caller takes the height from the card's starRowY. Slot 3, for
// example, is design x 425 before the conversion.
float ArenaMap::GetEffectPostion(int slot) const {
    return DesignSize::Current().Point(StarSlotX(slot), 0).x;
}
