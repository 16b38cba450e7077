/*
 * Runs the slot panel of the modes that take two heroes or a team of four, and the Select and
 * Fight buttons beside it. A tap marks one slot, SelectClick puts the shown hero into the lowest
 * marked slot, a remove button empties it, and FightBtClick goes on only when no slot is empty.
 * The handlers share the four marks, the name list chosen by PanelNames and the slot buttons. A
 * slot change is stored through ApplySlot first; names, avatars and marks follow only after that
 * succeeded, so screen and table stay equal when a write fails.
 */
#include "common/DesignNodes.h"
#include "common/PlainName.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "heroes/SelectHero.h"

using namespace design_nodes;

namespace {
constexpr int kPanelZ = 100;
constexpr float kSlotFrameY = 176;
constexpr float kRemoveSignY = 178;
constexpr char kFramePicture[] = "BgHeroSelect.png";
constexpr char kPickedFramePicture[] = "BgHeroSelected.png";

// Where one slot's parts stand, in design coordinates. x serves the frame button, the avatar and
// the remove sign together, so changing it moves all three; the heights of frame and sign are the
// shared constants above.
struct SlotPlace {
    float x;
    float avatarY;
    float labelX;
    float labelY;
    const char* caption;
};
// Indexed by the 0-based slot, so each table needs as many entries as its mode has slots.
constexpr SlotPlace kTwoHeroSlots[] = {{167, 178, 212, 234, "1st"}, {397, 178, 437, 234, "2rd"}};
constexpr SlotPlace kTeamSlots[] = {{167, 169, 212, 229, "1st"},
                                    {397, 169, 437, 229, "2nd"},
                                    {937, 169, 982, 229, "3rd"},
                                    {1167, 169, 1212, 229, "4ur"}};

// The empty marker passes through here like a hero's name: an empty slot asks for
// "UnknowAvatar.png".
std::string AvatarOf(const std::string& name) {
    return StoredPicture(name + "Avatar.png", "SelectHero");
}
}  // namespace

// Returns a reference because the handlers write new names through it. Every mode except the team
// one gets PlayerNames, even a mode without a panel.
std::vector<std::string>& SelectHero::PanelNames() {
    return IsTeamMode(ModeGame) ? TeamHeroNames : PlayerNames;
}

// A copy of the four flags: changing the returned array has no effect until it is handed to
// SetMarks.
SlotMarks SelectHero::Marks() const {
    return {IsSelect1, IsSelect2, IsSelect3, IsSelect4};
}

void SelectHero::SetMarks(const SlotMarks& marks) {
    IsSelect1 = marks[0];
    IsSelect2 = marks[1];
    IsSelect3 = marks[2];
    IsSelect4 = marks[3];
}

// `slot` must be 0..3, there is no range check. Create2Player makes only the first two buttons, so
// callers in a two-hero mode must stay at 0 or 1.
engine::MenuItemImage* SelectHero::SlotButton(int slot) const {
    engine::MenuItemImage* const buttons[] = {BtSlot1, BtSlot2, BtSlot3, BtSlot4};
    return buttons[slot];
}

engine::Sprite* SelectHero::SlotAvatar(int slot) const {
    engine::Sprite* const avatars[] = {AvatarSlot1, AvatarSlot2, AvatarSlot3, AvatarSlot4};
    return avatars[slot];
}

void SelectHero::ResetSelect() {
    SetMarks({});
}

// A mode without a panel has a slot count of 0, so no button is touched there.
void SelectHero::ResetBgSelect() {
    for (int slot = 0; slot < SlotCount(ModeGame); ++slot) SetButtonPicture(SlotButton(slot), kFramePicture);
}

// Marks the slot where `name` would go. With the slots "Unknow" and B, the name B marks the second
// slot and a new name the first. If other heroes hold both slots nothing is marked, and
// FillMarkedSlot then stores nothing.
void SelectHero::SetSelect2Play(std::string name) {
    ResetSelect();
    SlotMarks marks{};
    if (const std::optional<int> slot = SlotFor(PlayerNames, name)) marks[static_cast<size_t>(*slot)] = true;
    SetMarks(marks);
}

void SelectHero::SetSelectTeam(std::string name) {
    ResetSelect();
    SlotMarks marks{};
    if (const std::optional<int> slot = SlotFor(TeamHeroNames, name)) marks[static_cast<size_t>(*slot)] = true;
    SetMarks(marks);
}

// The mark is set from LastHero before any tap, so Select already has a target slot when one fits.
// The frames still start with the plain picture; only TapSlot sets the picked one.
void SelectHero::Create2Player() {
    SetSelect2Play(LastHero);
    BtSlot1 = AddButton(MenuSelect, kFramePicture, kTwoHeroSlots[0].x, kSlotFrameY, 1.1f, 1.1f,
                        [this] { SelectHero1Click(); });
    BtSlot2 = AddButton(MenuSelect, kFramePicture, kTwoHeroSlots[1].x, kSlotFrameY, 1.1f, 1.1f,
                        [this] { SelectHero2Click(); });
    // Only a slot that holds a hero can be tapped at the start, unlike in the team panel. An empty
    // one is reached through the mark set above.
    for (int slot = 0; slot < 2; ++slot)
        Holds.Own(SlotButton(slot), PlayerNames[static_cast<size_t>(slot)] != kEmptySlot);
    AvatarSlot1 =
        AddSprite(this, AvatarOf(PlayerNames[0]), kTwoHeroSlots[0].x, kTwoHeroSlots[0].avatarY, 0.63f, 0.63f, kPanelZ);
    AvatarSlot2 =
        AddSprite(this, AvatarOf(PlayerNames[1]), kTwoHeroSlots[1].x, kTwoHeroSlots[1].avatarY, 0.63f, 0.63f, kPanelZ);
    LbSlot1 = AddLabel(this, "fonts/GoldFont.fnt", kTwoHeroSlots[0].caption, kTwoHeroSlots[0].labelX,
                       kTwoHeroSlots[0].labelY, 0.7f, 0.55f, kCentre, kPanelZ);
    LbSlot2 = AddLabel(this, "fonts/GoldFont.fnt", kTwoHeroSlots[1].caption, kTwoHeroSlots[1].labelX,
                       kTwoHeroSlots[1].labelY, 0.7f, 0.55f, kCentre, kPanelZ);
    BuildRemoveControls(&SelectHero::RemveHeroClick);
}

void SelectHero::CreateModeTeam() {
    SetSelectTeam(LastHero);
    // Addresses of the members, not their values, so that the loops below can store each new node
    // in its own member.
    engine::MenuItemImage** buttons[] = {&BtSlot1, &BtSlot2, &BtSlot3, &BtSlot4};
    engine::Sprite** avatars[] = {&AvatarSlot1, &AvatarSlot2, &AvatarSlot3, &AvatarSlot4};
    engine::Label** labels[] = {&LbSlot1, &LbSlot2, &LbSlot3, &LbSlot4};
    void (SelectHero::*taps[])() = {&SelectHero::TeamSelect1Click, &SelectHero::TeamSelect2Click,
                                    &SelectHero::TeamSelect3Click, &SelectHero::TeamSelect4Click};
    // The handler pointer is copied into the lambda: `taps` is a local array and is gone by the
    // time a button is clicked.
    for (size_t slot = 0; slot < 4; ++slot) {
        *buttons[slot] = AddButton(MenuSelect, kFramePicture, kTeamSlots[slot].x, kSlotFrameY, 1.1f, 1.1f,
                                   [this, tap = taps[slot]] { (this->*tap)(); });
        // Before the first tap any slot, empty or not, can be picked.
        Holds.Own(*buttons[slot], true);
    }
    for (size_t slot = 0; slot < 4; ++slot) {
        *avatars[slot] = AddSprite(this, AvatarOf(TeamHeroNames[slot]), kTeamSlots[slot].x, kTeamSlots[slot].avatarY,
                                   0.63f, 0.63f, kPanelZ);
    }
    for (size_t slot = 0; slot < 4; ++slot) {
        *labels[slot] = AddLabel(this, "fonts/GoldFont.fnt", kTeamSlots[slot].caption, kTeamSlots[slot].labelX,
                                 kTeamSlots[slot].labelY, 0.7f, 0.55f, kCentre, kPanelZ);
    }
    BuildRemoveControls(&SelectHero::TeamRemoveClick);
}

// Builds the large Remove button and the small sign on a slot. Both call the same handler, and the
// marks, not the button pressed, decide which slot is emptied. Both start hidden.
void SelectHero::BuildRemoveControls(void (SelectHero::*handler)()) {
    BtRemove = AddButton(MenuSelect, "RemoveBt.png", 667, 444, 1, 1, [this, handler] { (this->*handler)(); });
    BtRemove->setOpacity(0);
    Holds.Show(BtRemove, false);
    // The pulse and the fade run side by side, and each takes one second per round (0.5 + 0.5), so
    // they stay in step. The opacity of 0 set above gives the first fade-in its starting point.
    BtRemove->runAction(engine::RepeatForever::create(
        engine::Sequence::create(ScaleToDesign(0.5f, 1, 1), ScaleToDesign(0.5f, 1.1f, 1.25f))));
    BtRemove->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f))));
    SpRemove = AddSprite(this, "RemoveBt.png", 667, 444);
    SpRemove->setVisible(false);
    // The x of 167 is only a starting place; TapSlot moves the sign to the tapped slot.
    BtRemoveSlot =
        AddButton(MenuMessage, "RemoveBt.png", 167, kRemoveSignY, 0.52f, 0.6f, [this, handler] { (this->*handler)(); });
    Holds.Show(BtRemoveSlot, false);
    BtRemoveSlot->runAction(engine::RepeatForever::create(
        engine::Sequence::create(ScaleToDesign(0.1f, 0.52f, 0.6f), ScaleToDesign(0.2f, 0.52f, 0.65f))));
}

// Leaves exactly the filled slots tappable. After the first tap in a team, an empty slot therefore
// no longer reacts until FillMarkedSlot puts a hero into it.
void SelectHero::CheckTeamBgSelect() {
    for (int slot = 0; slot < 4; ++slot) Holds.Own(SlotButton(slot), false);
    for (int slot = 0; slot < 4; ++slot) {
        if (TeamHeroNames[static_cast<size_t>(slot)] != kEmptySlot) Holds.Own(SlotButton(slot), true);
    }
}

// Makes `slot` the only marked one. Old marks and pictures are cleared first, because the
// previously picked slot is not remembered anywhere else.
void SelectHero::TapSlot(int slot) {
    PlayClick();
    if (leaving_.Taken()) return;
    ResetSelect();
    ResetBgSelect();
    if (IsTeamMode(ModeGame)) {
        CheckTeamBgSelect();
    } else {
        // 1 - slot turns 0 into 1 and 1 into 0, which works only for the two-hero panel. The other
        // slot becomes tappable again if it holds a hero.
        const int other = 1 - slot;
        if (PlayerNames[static_cast<size_t>(other)] != kEmptySlot) Holds.Own(SlotButton(other), true);
    }
    SlotMarks marks{};
    marks[static_cast<size_t>(slot)] = true;
    SetMarks(marks);
    // The picked slot ignores further taps. This has to follow the enabling above, which in a team
    // also covers this slot when it is filled.
    Holds.Own(SlotButton(slot), false);
    SetButtonPicture(SlotButton(slot), kPickedFramePicture);
    Holds.Show(BtRemoveSlot, true);
    const float x = IsTeamMode(ModeGame) ? kTeamSlots[slot].x : kTwoHeroSlots[slot].x;
    PlaceAtPoint(BtRemoveSlot, x, kRemoveSignY);
}

void SelectHero::SelectHero1Click() {
    TapSlot(0);
}
void SelectHero::SelectHero2Click() {
    TapSlot(1);
}
void SelectHero::TeamSelect1Click() {
    TapSlot(0);
}
void SelectHero::TeamSelect2Click() {
    TapSlot(1);
}
void SelectHero::TeamSelect3Click() {
    TapSlot(2);
}
void SelectHero::TeamSelect4Click() {
    TapSlot(3);
}

void SelectHero::SelectClick() {
    PlayClick();
    const DataHero* hero = ShownHero();
    if (hero == nullptr || leaving_.Taken()) return;
    const std::string name = hero->HeroName;
    switch (SelectRouteFor(ModeGame)) {
        case SelectRoute::Equipment:
        case SelectRoute::Battle: {
            const bool toEquipment = SelectRouteFor(ModeGame) == SelectRoute::Equipment;
            const int after = TutorialAfterSelect(ModeGame, TutorialStep);
            // Step and last hero change in memory only after the store took them. On failure the
            // screen stays open with its old values, so the choice can be tried again.
            if (!ApplySelectedHero(name, TutorialStep, after, toEquipment)) {
                ShowNotSaved();
                return;
            }
            TutorialStep = after;
            LastHero = name;
            LeaveTo(toEquipment ? Route(Screen::Equipment) : Route::Transition(false));
            break;
        }
        case SelectRoute::TwoHeroSlot:
        case SelectRoute::TeamSlot:
            FillMarkedSlot(name);
            break;
        case SelectRoute::None:
            break;
    }
}

// Without a marked slot nothing is written, yet the page's action is still chosen anew.
void SelectHero::FillMarkedSlot(const std::string& name) {
    std::vector<std::string>& names = PanelNames();
    if (const std::optional<int> slot = LowestMark(Marks(), static_cast<int>(names.size()))) {
        if (!ApplySlot(ModeGame, *slot, name)) {
            ShowNotSaved();
            return;
        }
        names[static_cast<size_t>(*slot)] = name;
        SlotAvatar(*slot)->setTexture(AvatarOf(name));
        // TapSlot had switched this button off; now that the slot holds a hero it may be picked
        // again.
        Holds.Own(SlotButton(*slot), true);
    }
    // The old action is cleared before the new one appears. In a team, the third hero leaves
    // Remove on the page and the fourth brings Fight.
    ResetButton();
    ShowAction(AllSlotsFilled(names) ? PageAction::Fight : PageAction::Remove);
}

void SelectHero::RemveHeroClick() {
    RemoveMarkedSlot();
}

void SelectHero::TeamRemoveClick() {
    RemoveMarkedSlot();
}

// PlanRemoval works out the whole result without changing anything, so a failed write can return
// with the panel untouched. With no marked slot there is nothing to write, but the page is
// refreshed all the same.
void SelectHero::RemoveMarkedSlot() {
    PlayClick();
    if (leaving_.Taken()) return;
    const DataHero* hero = ShownHero();
    const std::string shown = hero != nullptr ? hero->HeroName : std::string();
    std::vector<std::string>& names = PanelNames();
    const Removal plan = PlanRemoval(names, Marks(), shown);
    if (plan.emptied && !ApplySlot(ModeGame, *plan.emptied, kEmptySlot)) {
        ShowNotSaved();
        return;
    }
    // The page's one action takes the place of an open price panel too.
    ShowMoney(false, true);
    ResetButton();
    if (plan.emptied) {
        SlotAvatar(*plan.emptied)->setTexture(AvatarOf(kEmptySlot));
        Holds.Own(SlotButton(*plan.emptied), false);
    }
    // Must come before the action is chosen: for a locked hero ChoosePageAction reads `names` and
    // has to see the emptied slot.
    names = plan.slots;
    SetMarks(plan.marks);
    if (hero != nullptr) {
        // A locked hero keeps its own action: only an owned hero may go into a slot.
        const bool owned = !CheckLockHero(shown);
        ShowAction(owned ? (plan.showRemove ? PageAction::Remove : PageAction::Select)
                         : ChoosePageAction(ModeGame, false, CheckLockHeroByMap(shown), names, shown));
    }
    // Sign and picked frame disappear whatever marks the plan left; the next tap on a slot brings
    // them back.
    Holds.Show(BtRemoveSlot, false);
    ResetBgSelect();
}

void SelectHero::FightBtClick() {
    PlayClick();
    if (leaving_.Taken()) return;
    switch (FightRouteFor(ModeGame)) {
        case FightRoute::Battle: {
            // Checked before the fee, so no honors are taken for a battle that cannot start.
            if (!AllSlotsFilled(PanelNames())) return;
            const FeeResult fee = ApplyBossFee(ModeGame);
            if (fee.status == FeeStatus::NotEnough) {
                ShowShortage(Currency::Honors);
                return;
            }
            if (fee.status == FeeStatus::WriteFailed) {
                ShowNotSaved();
                return;
            }
            // Takes the amount the store reports, which also fits a mode without a fee.
            Honors = fee.held;
            LeaveTo(Route::Transition(false));
            break;
        }
        case FightRoute::TeamMaps:
            if (AllSlotsFilled(PanelNames())) LeaveTo(Screen::TeamMap);
            break;
        case FightRoute::None:
            break;
    }
}
