/*
 * Moves experience items between the stock and the mixing slots, previews the level they would
 * buy, and carries out the mix. Confirming an item takes one unit from ListExp in memory and puts
 * its ID into SlotExp, where 0 means empty; dropping it reverses both. ExpAdd and Preview follow
 * each change, and Hero's stats rise with the preview while Hero.HeroLv keeps the stored level
 * until a mix succeeds. MixClick stores the result first and updates memory after that, and
 * MixReset brings the widgets back once the animation has run.
 */
#include <algorithm>

#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/NumberText.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "heroes/ExpScene.h"
#include "heroes/ExpSceneStore.h"

using namespace design_nodes;

namespace {
constexpr float kItemY = 214, kSlotY = 598;
// Centre of an item in design units: kind 0 lies at 437, kind 5 at 437 + 5 * 150 = 1187.
float ItemX(int kind) {
    return 437.0f + 150.0f * static_cast<float>(kind);
}
float SlotX(int slot) {
    return 442.0f + 185.0f * static_cast<float>(slot);
}
// A label that pops, takes its new text at the top of the pop and settles.
void PopText(engine::Label* label, float popX, float popY, float restX, float restY,
             std::function<std::string()> text) {
    // The text is a function because it runs 0.1 s later, at the top of the pop. It then reads the
    // state of that moment, so after two quick taps both pops show the latest number instead of an
    // outdated one.
    const DesignSize frame = DesignSize::Current();
    label->runAction(engine::Sequence::create(
        frame.ScaleTo(0.1f, popX, popY),
        engine::CallFunc::create([label, text = std::move(text)] { label->setString(text()); }),
        frame.ScaleTo(0.1f, restX, restY)));
}
}  // namespace

void ExpScene::ExpClick(int kind) {
    PlayClick();
    ResetBool();
    const bool inStock = ListExp[static_cast<size_t>(kind)].Number >= 1;
    const bool lesson = TutExp == 1 && Tutorial.IsBuilt();
    // Item 1 is off until another choice; the lesson's target stays its own.
    if (kind == 0 && (inStock || !lesson)) Holds.Own(BtExp[0], false);
    // GetImageExpSelect later finds the choice through this mark and takes the lowest marked kind,
    // so an older mark has to be gone before this one is set.
    IsExp[static_cast<size_t>(kind)] = true;
    SpSelectExp->setVisible(true);
    DesignSize::Current().SetScale(SpSelectExp, 0.7f);
    PlaceAtPoint(SpSelectExp, ItemX(kind), kItemY);
    // With no stock the item's count pops and the message opens. ExpSelect keeps its old value and
    // the select button is not brought to this item.
    if (!inStock) {
        engine::Label* count = LbNumberExp[static_cast<size_t>(kind)];
        const DesignSize frame = DesignSize::Current();
        count->runAction(engine::Sequence::create(frame.ScaleTo(0.1f, 0.75f, 0.8f), frame.ScaleTo(0.1f, 0.55f, 0.6f)));
        ShowMessage(true);
        return;
    }
    ExpSelect = kind;
    Holds.Show(BtSelectExp, true);
    PlaceAtPoint(BtSelectExp, ItemX(kind), kItemY);
    if (kind == 0 && lesson) LessonPointsAt(BtSelectExp);
}

// Puts one unit of the chosen kind into the first empty slot. With all five slots full nothing is
// taken from the stock; the select button just disappears.
void ExpScene::SelectExpClick() {
    PlayClick();
    if (ListExp[static_cast<size_t>(ExpSelect)].Number < 1) {
        ShowMessage(true);
    } else {
        Holds.Show(BtSelectExp, false);
        const auto empty = std::find(SlotExp.begin(), SlotExp.end(), 0);
        if (empty != SlotExp.end()) {
            const size_t slot = static_cast<size_t>(empty - SlotExp.begin());
            // The slot keeps the row's ID, not the kind. The rest of the code relies on ID = kind
            // + 1: ID 3 is found again at ListExp[2], and 0 stays free to mean an empty slot.
            const int id = ListExp[static_cast<size_t>(ExpSelect)].ID;
            // This call does more than name a picture: it takes the unit from the stock and moves
            // the preview, so it must run exactly once for each filled slot.
            SpSlot[slot]->setTexture(GetImageExpSelect());
            SpSlot[slot]->runAction(ScaleToDesign(0.15f, 0.6f));
            Holds.Own(BtSlot[slot], true);
            SlotExp[slot] = id;
        }
    }
    if (TutExp == 1) TutorialMixHint();
}

void ExpScene::SlotClick(int slot) {
    if (SlotExp[static_cast<size_t>(slot)] < 1) return;
    PlayClick();
    ResetBool();
    ResetItemBt();
    IsSlot[static_cast<size_t>(slot)] = true;
    Holds.Show(BtDropExp, true);
    PlaceAtPoint(BtDropExp, SlotX(slot), kSlotY);
    SpSelectExp->setVisible(true);
    DesignSize::Current().SetScale(SpSelectExp, 0.6f);
    PlaceAtPoint(SpSelectExp, SlotX(slot), kSlotY);
    // The slot's own button goes off while the drop button lies on the same spot.
    Holds.Own(BtSlot[static_cast<size_t>(slot)], false);
}

// Refreshes one stock count and the total in the slots. An index outside 0..5 skips the count but
// still refreshes the total.
void ExpScene::SetLbNumberExp(int index) {
    if (index >= 0 && index < kExpKinds) {
        PopText(LbNumberExp[static_cast<size_t>(index)], 0.75f, 0.8f, 0.55f, 0.6f,
                [this, index] { return "x" + std::to_string(ListExp[static_cast<size_t>(index)].Number); });
    }
    LbPreviewAddExp->setVisible(true);
    PopText(LbPreviewAddExp, 0.85f, 0.85f, 0.65f, 0.65f, [this] { return "+" + CoverExp(static_cast<float>(ExpAdd)); });
}

// Takes one unit of the marked kind out of the stock, adds its experience to the preview and
// returns the picture for the slot. Kind 0 is the fallback when none of the kinds 1 to 5 is
// marked. It does not check the stock; SelectExpClick does that before calling.
std::string ExpScene::GetImageExpSelect() {
    int kind = 0;
    for (int k = 1; k < kExpKinds; ++k) {
        if (IsExp[static_cast<size_t>(k)]) {
            kind = k;
            break;
        }
    }
    ExpSelect = kind;
    DataExp& exp = ListExp[static_cast<size_t>(kind)];
    exp.Number -= 1;
    SetLbNumberExp(kind);
    ExpAdd += exp.ExpNumber;
    // PreviewInsert wants the total of all slots, not the new unit alone: with 100 already in and
    // another 100 added, it gets 200.
    const int gained = PreviewInsert(Preview, Hero, ExpAdd);
    if (gained > 0) {
        // Only the stats of Hero grow here, not HeroLv. MixedHero counts on finding them raised,
        // and DropExpClick takes the same growth off again.
        AddGrowth(Hero, gained);
        for (size_t row = 0; row < 5; ++row) {
            Panel.LbAdd[row]->setVisible(true);
            Panel.SpUp[row]->setVisible(true);
        }
        ShowPreviewGains();
    }
    Panel.LbLevel->setString("Level " + std::to_string(Preview.Lv));
    Panel.LbExpPercent->setString(PercentText(PreviewPercent(Preview)));
    LbPreviewLvExp->setVisible(true);
    LbPreviewPercent->setVisible(true);
    RefreshPreviewLabels();
    // Above the stored level the hero's present progress no longer belongs to the level shown, so
    // its two bars are emptied and just the preview bars show a fill.
    if (Preview.Lv > Hero.HeroLv) {
        SpUpLv->setVisible(true);
        BarPreviewExp->setPercentage(0);
        Panel.BarExp->setPercentage(0);
    }
    RunBarsTo(PreviewPercent(Preview));
    Holds.Show(BtMix, true);
    SpMix->setVisible(true);
    return ExpPicture(kind);
}

// Returns the unit of the slot marked by SlotClick to the stock and lowers the preview. With no
// marked slot `removed` stays 0 and the rest only refreshes the display.
void ExpScene::DropExpClick() {
    PlayClick();
    int removed = 0;
    const auto chosen = std::find(IsSlot.begin(), IsSlot.end(), true);
    if (chosen != IsSlot.end()) {
        const size_t slot = static_cast<size_t>(chosen - IsSlot.begin());
        const int id = SlotExp[slot];
        // The ID is checked first because id - 1 indexes ListExp.
        if (id > 0 && id <= kExpKinds) {
            SpSlot[slot]->runAction(engine::ScaleTo::create(0.15f, 0.0f));
            DataExp& exp = ListExp[static_cast<size_t>(id - 1)];
            exp.Number += 1;
            ExpAdd -= exp.ExpNumber;
            removed = exp.ExpNumber;
            SetLbNumberExp(id - 1);
            SlotExp[slot] = 0;
        }
    }
    // Unlike PreviewInsert, this takes just the amount that left, not the new total.
    const int lost = PreviewRemove(Preview, Hero, removed);
    if (lost > 0) {
        // A negative count takes back the growth of the lost levels: after a fall from level 5 to
        // 3 each stat drops by twice its growth.
        AddGrowth(Hero, -lost);
        ShowPreviewGains();
    }
    Panel.LbLevel->setString("Level " + std::to_string(Preview.Lv));
    Panel.LbExpPercent->setString(PercentText(PreviewPercent(Preview)));
    if (Preview.Lv == Hero.HeroLv) {
        const float own = PreviewPercent(PreviewOf(Hero));
        BarPreviewExp->setPercentage(own);
        Panel.BarExp->setPercentage(own);
        SpUpLv->setVisible(false);
    }
    // With the last unit gone the preview is set afresh from the hero. This comes before
    // RunBarsTo, so the bars run to the hero's own fill.
    if (std::all_of(SlotExp.begin(), SlotExp.end(), [](int id) { return id == 0; })) ResetPreview();
    RefreshPreviewLabels();
    RunBarsTo(PreviewPercent(Preview));
    ResetBool();
}

// Everything the slots showed, back to the hero as stored.
void ExpScene::ResetPreview() {
    Holds.Show(BtMix, false);
    SpMix->setVisible(false);
    LbPreviewAddExp->setVisible(false);
    LbPreviewLvExp->setVisible(false);
    LbPreviewPercent->setVisible(false);
    SpUpLv->setVisible(false);
    // Hero's stats are not touched here, so any growth from the preview must already be taken
    // back, as DropExpClick does.
    Preview = PreviewOf(Hero);
    ExpAdd = 0;
    Panel.HideGains();
}

void ExpScene::ShowPreviewGains() {
    // HeroLv is still the stored level, so the difference is the whole gain so far: from level 3
    // to a preview at 5 with an attack growth of 4, the row shows 8.
    const float levels = static_cast<float>(Preview.Lv - Hero.HeroLv);
    const float grows[5] = {Hero.AtkGrow, Hero.DefGrow, Hero.HpGrow, Hero.KiGrow, Hero.CritGrow};
    for (size_t row = 0; row < 5; ++row) Panel.LbAdd[row]->setString(StatRowText(row, grows[row] * levels));
    Panel.ShowStats(Hero);
}

void ExpScene::RefreshPreviewLabels() {
    PopText(LbPreviewLvExp, 0.85f, 0.85f, 0.65f, 0.65f, [this] { return CoverExp(PreviewProgress(Preview)); });
    // ShowPreviewLevel runs at the top of the pop, and the text the label then holds is handed
    // back, so PopText's setString leaves it as it is.
    PopText(LbPreviewLv, 1.0f, 0.95f, 0.85f, 0.8f, [this] {
        ShowPreviewLevel();
        return LbPreviewLv->getString();
    });
    // What is still missing in this level: a span of 100 with 30 reached shows 70.
    PopText(LbPreviewNeedExp, 0.85f, 0.85f, 0.65f, 0.65f,
            [this] { return CoverExp(Preview.UpExp - PreviewProgress(Preview)); });
    PopText(LbPreviewHeroExp, 0.85f, 0.85f, 0.7f, 0.7f, [this] { return CoverExp(Preview.Exp); });
    PopText(LbPreviewNextExp, 0.85f, 0.85f, 0.7f, 0.7f, [this] { return CoverExp(Preview.TotalExp); });
    PopText(LbPreviewPercent, 0.85f, 0.85f, 0.65f, 0.65f, [this] { return PercentText(PreviewPercent(Preview)); });
}

void ExpScene::RunBarsTo(float percent) {
    // Both bars start from the fill they show now, so a change in mid-run continues without a
    // jump. Panel.BarExpAdd exists only if the panel was built with a preview bar.
    for (engine::ProgressTimer* bar : {BarPreviewAdd, Panel.BarExpAdd}) {
        bar->runAction(engine::ProgressFromTo::create(0.4f, bar->getPercentage(), percent));
    }
}

// Stores the mix, then brings memory and screen in line with it. The order matters: until ApplyMix
// succeeds, slots, Hero and ListSkill stay as they are, so a failed write can simply be tried
// again.
void ExpScene::MixClick() {
    PlayClick();
    if (Holds.Holds(kMixHold)) return;
    std::vector<ExpCount> counts;
    // Each kind is listed once with the stock left, which was already reduced when the slots were
    // filled. Slots 1, 1, 3, 0, 0 with five units of ID 1 at the start give {1, 3} and one entry
    // for ID 3.
    for (int id : SlotExp) {
        if (id < 1 || id > kExpKinds) continue;
        const bool listed = std::any_of(counts.begin(), counts.end(), [id](const ExpCount& c) { return c.id == id; });
        if (!listed) counts.push_back({id, ListExp[static_cast<size_t>(id - 1)].Number});
    }
    if (counts.empty()) return;
    const DataHero mixed = MixedHero(Hero, Preview);
    const std::vector<int> unlocks = SkillUnlocks(ListSkill, mixed.HeroName, mixed.HeroLv);
    if (!heroFound_) {
        engine::platformLog(engine::LogLevel::Error, "ExpScene", "no hero row named \"%s\": the mix was not stored",
                            LastHero.c_str());
    }
    if (!heroFound_ || !ApplyMix(counts, mixed, unlocks)) {
        // Nothing stored: the slots keep their units, the tutorial waits, and
        // the box says so.
        ShowNotSaved();
        return;
    }
    const DesignSize frame = DesignSize::Current();
    for (size_t slot = 0; slot < SlotExp.size(); ++slot) {
        if (SlotExp[slot] == 0) continue;
        SpSlot[slot]->runAction(engine::Sequence::create(
            frame.ScaleTo(0.2f, 0.55f), frame.ScaleTo(0.2f, 0.6f), frame.ScaleTo(0.2f, 0.5f),
            frame.ScaleTo(0.2f, 0.63f), frame.ScaleTo(0.2f, 0.6f), engine::ScaleTo::create(0.5f, 0.0f)));
        // The slot counts as empty at once, though its picture takes 1.5 s to pulse and shrink
        // away.
        SlotExp[slot] = 0;
    }
    Hero = mixed;
    // The list in memory follows the database, so the next mix does not find these skills locked
    // and unlock them again.
    for (DataSkill& skill : ListSkill) {
        if (std::find(unlocks.begin(), unlocks.end(), skill.ID) != unlocks.end()) skill.Unlock = "No";
    }
    // The mix was decided at the tap: what would change the slots waits for
    // the reset, whose moment the Mix button's fade marks.
    Holds.Hold(kMixHold, SlotInputs());
    // MixReset runs after 1.4 s, when the button has faded out. The hold is released last, once
    // the button is visible again.
    BtMix->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeOut::create(0.4f),
                                              engine::CallFunc::create([this] { MixReset(); }),
                                              engine::FadeIn::create(0.01f), Holds.ReleaseAction(kMixHold)));
    if (TutExp == 1) {
        TutExp = 2;
        SetTutorial();
    }
}

// Hero already is the mixed hero here, so its own level and progress become the new starting point
// of the preview.
void ExpScene::MixReset() {
    Holds.Show(BtMix, false);
    SpMix->setVisible(false);
    Panel.LbLevel->setString("Level " + std::to_string(Hero.HeroLv));
    const float own = PreviewPercent(PreviewOf(Hero));
    Panel.LbExpPercent->setString(PercentText(own));
    Panel.ShowStats(Hero);
    LbPreviewAddExp->setVisible(false);
    LbPreviewLvExp->setVisible(false);
    LbPreviewPercent->setVisible(false);
    SpUpLv->setVisible(false);
    Panel.HideGains();
    for (engine::ProgressTimer* bar : {Panel.BarExp, BarPreviewExp}) {
        bar->runAction(engine::ProgressFromTo::create(0.4f, bar->getPercentage(), own));
    }
    Panel.BarExpAdd->setPercentage(Panel.BarExp->getPercentage());
    BarPreviewAdd->setPercentage(BarPreviewExp->getPercentage());
    Preview = PreviewOf(Hero);
    ExpAdd = 0;
}

// The buttons that could change the slots or start a second mix while the first one is still being
// shown.
ButtonHolds::Buttons ExpScene::SlotInputs() const {
    ButtonHolds::Buttons inputs(BtExp.begin(), BtExp.end());
    inputs.insert(inputs.end(), BtSlot.begin(), BtSlot.end());
    inputs.insert(inputs.end(), {BtSelectExp, BtDropExp, BtMix});
    return inputs;
}
