// The turn engine of the team battle: rounds, turns, the enemy's choice, the
// outcome and its hand-over, the button hints, and the opening and round
// start time lines.

#include "common/AdmobHelper.h"
#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/NotSaved.h"
#include "common/ScreenFrame.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"
#include "team/TeamGame.h"
#include "team/TeamStore.h"

using fighter::Call;
using fighter::Seq;
using fighter::Wait;

namespace {

// Counted from RunStartRound(0). The plate's last fade runs from 2.05 to 2.35 s, so the next step
// begins while it is going out.
constexpr float kDecidedDelay = 2.2f;
// Runs after kDecidedDelay, so the battle is left about 3.7 s after the outcome is decided.
constexpr float kLeaveDelay = 1.5f;
// How long the could-not-save notice stays before the main menu opens.
constexpr float kNotSavedSeconds = 2.5f;

engine::ScaleTo* DesignScaleTo(float seconds, float sx, float sy) {
    return design_nodes::ScaleToDesign(seconds, sx, sy);
}

// Has no end of its own: one blink takes 0.5 s and goes on until stopAllActions is called on the
// sprite.
engine::Action* BlinkForever() {
    return fighter::Forever(
        static_cast<engine::FiniteTimeAction*>(Seq({engine::FadeIn::create(0.25f), engine::FadeOut::create(0.25f)})));
}

}  // namespace

// The wait is an action of the layer itself, so stopping a fighter's actions does not cancel it.
// Several waits can run side by side, and each fires its own step.
void TeamGame::AfterOnLayer(float seconds, std::function<void()> step) {
    runAction(Seq({Wait(seconds), Call(std::move(step))}));
}

bool TeamGame::CheckHeroDie(Character* fighter) const {
    return fighter->GetHeroHp() <= 0;
}

// True as soon as one fighter on either side is down. ActionRound uses it between rounds to choose
// whether the fallen must be cleared first.
bool TeamGame::CheckHeroInListDie() const {
    for (Character* hero : Heroes) {
        if (CheckHeroDie(hero)) return true;
    }
    for (Character* enemy : Enemies) {
        if (CheckHeroDie(enemy)) return true;
    }
    return false;
}

// An empty enemy list counts as a win, since no standing enemy is found.
bool TeamGame::CheckIsHeroWin() const {
    for (Character* enemy : Enemies) {
        if (enemy->GetHeroHp() > 0) return false;
    }
    return true;
}

bool TeamGame::CheckIsEnemyWin() const {
    for (Character* hero : Heroes) {
        if (hero->GetHeroHp() > 0) return false;
    }
    return true;
}

// Closes the battle: it bars the pause panel, shows the outcome on the round plate and goes on to
// MoveSceneVictory. Setting Decided first makes every later ActionRound return before it can start
// a turn.
void TeamGame::Decide(int stars, const char* picture) {
    Decided = true;
    // Nothing is left to pause: a panel opened now would offer a replay that
    // throws the decided result away. A panel still opening opens no more;
    // one already up keeps its resume and home (home hands the result on).
    MenuPause.EndPauseOffer();
    Holds.Hold(kOutcomeHold, {BtPause, BtReplay});
    // A hold without a paused layer means the panel is still opening. It is dropped and its hold
    // given back, while the outcome's own hold keeps both buttons shut.
    if (Holds.Holds(kPausePanelHold) && !isPaused()) {
        MenuPause.Drop();
        Holds.Release(kPausePanelHold);
    }
    // Kept for MoveSceneVictory, which saves it; a loss passes 0.
    WinStar = stars;
    ImgBattle->setTexture(picture);
    // The band is hidden, so the scaling that RunStartRound still runs on it is not seen and the
    // plate stands alone.
    BgBlackRound->setVisible(false);
    RunStartRound(0);
    AfterOnLayer(kDecidedDelay, [this] { MoveSceneVictory(); });
}

// The one place where turns advance. Each action must call it exactly once when it is done: a
// missing call stops the battle, a second one skips a turn.
void TeamGame::ActionRound() {
    // Logged before the Decided test, so a call after the outcome is recorded too. The count is
    // the one before it goes up: the first call of a round logs 0.
    RoundLog.emplace_back(static_cast<int>(CurrentRound()), TurnCount);
    if (Decided) return;
    const team::Round round = CurrentRound();
    // The win is tested before the loss, so if both sides were down at once the player would win.
    if (CheckIsHeroWin()) {
        Decide(team::WinStars(round, static_cast<int>(Heroes.size())), "Victory.png");
        return;
    }
    if (CheckIsEnemyWin()) {
        Decide(0, "LoseText.png");
        return;
    }
    ++TurnCount;
    // Skips nest at most one round deep, because each one raises TurnCount and the next round
    // starts from a delayed call.
    if (TurnCount <= team::kTurnsPerRound) {
        // A skipped turn comes back here at once: the round's end is reached
        // from the innermost call, and nothing runs after it returns.
        if (team::IsPlayerCount(round, TurnCount)) {
            PlayerTurn();
        } else {
            EnemyTurn();
        }
        return;
    }
    // With fighters standing on both sides after the third round, the player has not won in time
    // and loses.
    if (round == team::Round::Three) {
        Decide(0, "LoseText.png");
        return;
    }
    const team::Round next = round == team::Round::One ? team::Round::Two : team::Round::Three;
    // Reset to 0 because the next ActionRound raises it to 1 before it picks a side. The two
    // indexes are set again for the same reason: the next turn steps on from them.
    TurnCount = 0;
    RoundNow = next;
    PlayerTurnIndex = team::FirstPlayerIndex(next);
    EnemyTurnIndex = team::FirstEnemyIndex(next);
    ImgBattle->setTexture(next == team::Round::Two ? "Round2Text.png" : "Round3Text.png");
    // With fallen fighters, their exit gets 0.8 s before GetNewData runs, and no turn is scheduled
    // in this branch. Otherwise the plate is shown and the first turn follows after 2.2 s.
    if (CheckHeroInListDie()) {
        ClearHeroDieEffect();
        AfterOnLayer(0.8f, [this] { GetNewData(); });
    } else {
        RunStartRound(0);
        AfterOnLayer(kDecidedDelay, [this] { ActionRound(); });
    }
}

namespace {
// Keeps the order of the list, so index i of the result speaks for the fighter in slot i.
std::vector<bool> Alive(const std::vector<Character*>& fighters) {
    std::vector<bool> alive;
    for (Character* f : fighters) alive.push_back(f->GetHeroHp() > 0);
    return alive;
}
}  // namespace

// Opens the turn and returns. The battle then waits for the player's choice, and the action chosen
// ends the turn through ActionRound.
void TeamGame::PlayerTurn() {
    // Stored even if the turn is then skipped, so the next call steps on from this slot and does
    // not try it again.
    PlayerTurnIndex = team::NextPlayerIndex(CurrentRound(), TurnCount, PlayerTurnIndex);
    if (!team::TurnPlayable(PlayerTurnIndex, Alive(Heroes), Alive(Enemies))) {
        ActionRound();
        return;
    }
    // Set before CheckCoolDownBt, which reads the ki of the fighter in this slot.
    ActiveIndex = PlayerTurnIndex;
    TurnAction.Release();
    Heroes[static_cast<size_t>(ActiveIndex)]->ChoseForm();
    // The 0.8 s let the buttons, which are shown after 0.5 s, be in place before a glow starts.
    CheckCoolDownBt(0.8f);
    ShowActionButton(true);
}

// Draws the enemy's action and starts it against the hero in the same slot. The action it starts
// ends the turn.
void TeamGame::EnemyTurn() {
    EnemyTurnIndex = team::NextEnemyIndex(CurrentRound(), TurnCount, EnemyTurnIndex, static_cast<int>(Enemies.size()));
    if (!team::TurnPlayable(EnemyTurnIndex, Alive(Heroes), Alive(Enemies))) {
        ActionRound();
        return;
    }
    ActiveIndex = EnemyTurnIndex;
    const size_t slot = static_cast<size_t>(ActiveIndex);
    Character* enemy = Enemies[slot];
    enemy->ChoseForm();
    const int actionDraw = Draw(0, 2);
    // Drawn only when the first draw is 1; otherwise 0 is passed and EnemyChoice decides on the
    // first draw.
    const int beamDraw = actionDraw == 1 ? Draw(0, EnemySkillLevel) : 0;
    const team::EnemyAction action = team::EnemyChoice(actionDraw, beamDraw);
    if (action == team::EnemyAction::Melee) {
        const engine::RefPtr<Character> attacker(enemy);
        // Gives the chosen form 1 s on screen and then puts out the aura before the enemy strikes.
        AfterOnLayer(1.0f, [this, attacker, slot] {
            if (attacker->SpriteAura != nullptr) attacker->SpriteAura->setVisible(false);
            if (slot < Heroes.size()) ActionAtack(attacker.get(), Heroes[slot]);
        });
        return;
    }
    const engine::RefPtr<Character> self(enemy);
    // Runs beside the beam started below: the bar is filled to 100 at once, and 2 s later 33 is
    // taken off, leaving 67. The percentage is read inside the calls, so the second one sees the
    // filled bar.
    runAction(Seq({Call([self] { self->RunEffectKi(self->BarKiPercent(), 100, 0.2f); }), Wait(2.0f),
                   Call([self] { self->RunEffectKi(self->BarKiPercent(), self->BarKiPercent() - 33, 0.1f); })}));
    switch (action) {
        case team::EnemyAction::Beam2:
            ActionsZant2(enemy, Heroes);
            break;
        case team::EnemyAction::Beam3: {
            const size_t partner = static_cast<size_t>(team::PartnerSlot(ActiveIndex));
            // A partner slot outside the list becomes null, which ActionsZant3 skips.
            ActionsZant3(enemy, Heroes[slot], partner < Heroes.size() ? Heroes[partner] : nullptr);
            break;
        }
        // Beam 1 is also the fallback for a value that has no case of its own.
        default:
            ActionsZant1(enemy, Heroes[slot]);
            break;
    }
}

void TeamGame::MoveSceneVictory() {
    // Stops here if the battle is already being left another way, so that two exits cannot run
    // together.
    if (!BeginLeaving(Leaving)) return;
    AdmobHelper::hideBannerTopAd();
    // The coin is tossed only when ads are on, so the full-screen ad comes up in about half of
    // those cases.
    if (ReadTeamShowAd() && engine::random(0, 1) == 1) AdmobHelper::showFullscreenAd();
    AfterOnLayer(kLeaveDelay, [this] {
        engine::Audio::getInstance().stopBackgroundMusic();
        // Tells the two failures apart. It starts as true and is changed only by the save inside
        // the callback, so false after FinishLeaving means the stars were not stored.
        bool stored = true;
        if (FinishLeaving(Leaving, Route::Transition(true), [&] { return stored = SaveTeamWinStar(WinStar); })) return;
        if (stored) return;  // the next screen could not be made: the battle stays, logged
        // The result screen would pay on the stars of an earlier battle: the
        // player is told, and the battle is left for the main menu, with
        // nothing else on the way out meanwhile.
        BeginLeaving(Leaving);
        ShowNotSaved();
        // The notice gets 2.5 s to be read before the main menu opens.
        AfterOnLayer(kNotSavedSeconds, [this] { FinishLeaving(Leaving, Screen::Home); });
    });
}

void TeamGame::ShowNotSaved() {
    // Holds all buttons while the notice is up. It is not released here, because the battle is
    // about to be left.
    Holds.HoldAll(kNotSavedHold);
    SoundNotSaved(NotSavedLook{IsMusic});
    MenuPause.ShowNotice(NotSavedText());
}

// Sets the glows for the active hero. With 20 ki both go out, with 60 the skill glow blinks, and
// with exactly 100 the transform glow blinks too, unless the class test below rules it out.
void TeamGame::CheckCoolDownBt(float delay) {
    // During an enemy turn, ActiveIndex may name a slot that the hero list does not have.
    if (ActiveIndex < 0 || static_cast<size_t>(ActiveIndex) >= Heroes.size()) return;
    Character* hero = Heroes[static_cast<size_t>(ActiveIndex)];
    const float ki = hero->BarKiPercent();
    if (ki < 33) {
        for (engine::Sprite* glow : {TransGlow, SkillGlow}) {
            glow->setVisible(false);
            glow->stopAllActions();
        }
        return;
    }
    const auto blink = [delay](engine::Sprite* glow) {
        // The endless blink is started from a call, as an action of its own, because a sequence
        // cannot finish a step that has no end.
        glow->runAction(Seq({Wait(delay), engine::Show::create(), Call([glow] { glow->runAction(BlinkForever()); })}));
    };
    // When the two classes are equal the transform glow is put out, whatever the ki.
    if (hero->getHerosClass() == hero->GetClassHero()) {
        TransGlow->setVisible(false);
        TransGlow->stopAllActions();
    } else if (ki == 100) {
        blink(TransGlow);
    }
    blink(SkillGlow);
}

// The pause panel's hold on the visible action buttons. Given back, each
// visible button passes the ki rule too; a button already spent (folded, its
// offer over) stays shut, whatever the rule says: the rule only closes.
void TeamGame::HoldShownActionButtons(bool hold) {
    const std::vector<engine::MenuItem*> all = {BtAttack, BtSkillA, BtSkillB, BtSkillC, BtHighTrans, BtTrans};
    if (hold) {
        ButtonHolds::Buttons shown;
        for (engine::MenuItem* button : all) {
            // Hidden buttons are left out of the pause hold, so giving it back does not touch
            // them.
            if (button->isVisible()) shown.push_back(button);
        }
        Holds.Hold(kPausePanelHold, shown);
        return;
    }
    // Uses the player's index and not ActiveIndex, which holds the enemy's slot during an enemy
    // turn.
    const bool hasHero = PlayerTurnIndex >= 0 && static_cast<size_t>(PlayerTurnIndex) < Heroes.size();
    team::ButtonGates gates;
    if (hasHero) {
        Character* hero = Heroes[static_cast<size_t>(PlayerTurnIndex)];
        gates = team::GatesForKi(hero->BarKiPercent(), hero->CheckUnlockSkill(1), hero->CheckUnlockSkill(2));
    }
    const std::pair<engine::MenuItemImage*, bool> buttons[] = {
        {BtAttack, true},         {BtSkillA, gates.skillA},       {BtSkillB, gates.skillB},
        {BtSkillC, gates.skillC}, {BtHighTrans, gates.highTrans}, {BtTrans, gates.trans}};
    // The rule closes buttons before the hold is released below. In the other order, a button the
    // ki does not allow would be open for a moment.
    for (const auto& [button, allowed] : buttons) {
        // A ki-gated button needs a fighter to read; the attack never does.
        if (button->isVisible() && !(allowed && (hasHero || button == BtAttack))) Holds.Own(button, false);
    }
    Holds.Release(kPausePanelHold);
}

// --- opening and round start ---

void TeamGame::BeforGameStart() {
    for (size_t i = 0; i < Heroes.size(); ++i) {
        const int slot = static_cast<int>(i);
        Heroes[i]->runWithDirection(GetRunPointHero(slot, false), 0);
        Heroes[i]->IconHeroMove(GetLocalIconMove(slot, false), GetLocalProgressMove(slot, false),
                                GetLocalKiProgressMove(slot, false), GetLocalLabelMove(slot, false), slot);
    }
    for (size_t i = 0; i < Enemies.size(); ++i) {
        const int slot = static_cast<int>(i);
        Enemies[i]->runWithDirection(GetRunPointHero(slot, true), 0);
        Enemies[i]->IconHeroMove(GetLocalIconMove(slot, true), GetLocalProgressMove(slot, true),
                                 GetLocalKiProgressMove(slot, true), GetLocalLabelMove(slot, true), slot);
    }
    AfterOnLayer(1.2f, [this] { StarGame(); });
}

void TeamGame::StarGame() {
    BtPause->setVisible(true);
    // Pausing becomes possible here, once the run-in is over.
    Holds.Own(BtPause, true);
    RunStartRound(0);
    // The plate is gone at 2.35 s and the band at 2.46 s, so the first turn starts on a clear
    // screen.
    AfterOnLayer(2.5f, [this] { ActionRound(); });
}

// Shows ImgBattle with whatever picture the caller has set, so the texture must be chosen first.
// It only plays the effect; the caller times the next step itself.
void TeamGame::RunStartRound(float delay) {
    const DesignSize frame = DesignSize::Current();
    ImgBattle->setVisible(true);
    // The band opens at delay + 0.5 s, holds for 1.85 s and is closed again at delay + 2.46 s.
    BgBlackRound->runAction(
        Seq({Wait(delay + 0.5f), DesignScaleTo(0.01f, 1, 2.15f), Wait(1.85f), DesignScaleTo(0.1f, 1, 0)}));
    engine::Sprite* plate = ImgBattle;
    // The pulse follows the whole fade-in: the plate is on screen from d to
    // d + 2.35 s.
    plate->runAction(Seq({Wait(delay), fighter::Both({engine::FadeIn::create(0.5f), DesignScaleTo(0.2f, 0.8f, 0.8f)}),
                          Wait(0.05f), DesignScaleTo(0.05f, 1, 1), DesignScaleTo(0.05f, 0.8f, 0.8f), Wait(1.4f),
                          engine::FadeOut::create(0.3f), Call([plate, frame] {
                              // Leaves the plate hidden at 20 times its size, so the next showing
                              // shrinks from there to 0.8 as it fades in.
                              plate->setScale(frame.ScaleX(20), frame.ScaleY(20));
                              plate->setVisible(false);
                          })}));
}

// Plays the exit of the fallen on both sides but takes nobody off the lists.
void TeamGame::ClearHeroDieEffect() {
    for (Character* hero : Heroes) {
        if (hero->GetHeroHp() <= 0) hero->DieAction();
    }
    for (Character* enemy : Enemies) {
        if (enemy->GetHeroHp() <= 0) enemy->DieAction();
    }
}

// Moves the standing fighters to the places their list index now gives them, then shows the plate
// and starts the round. The lists must be in their new order before the call.
void TeamGame::MoveHeroToNewPostion() {
    const auto closeRanks = [this](std::vector<Character*>& side, bool enemy) {
        for (size_t i = 0; i < side.size(); ++i) {
            Character* f = side[i];
            const int slot = static_cast<int>(i);
            const engine::Vec2 p = GetRunPointHero(slot, enemy);
            // Compares whole units, so x = 300.2 and 300.9 count as the same place. The fallen and
            // those already in place are left alone.
            if (f->GetHeroHp() <= 0 || static_cast<int>(f->getPositionX()) == static_cast<int>(p.x)) continue;
            f->stopAllActions();
            f->runAction(f->getrunHeroAnimate());
            // Looks the fighter up again by side and slot when the run ends, with a range test, so
            // no pointer is held over the 0.4 s.
            f->runAction(Seq({engine::MoveTo::create(0.4f, p), Call([this, enemy, i] {
                                  const std::vector<Character*>& now = enemy ? Enemies : Heroes;
                                  if (i < now.size()) now[i]->IdleActions();
                              })}));
            if (f->SpriteShadow != nullptr) f->SpriteShadow->runAction(engine::MoveTo::create(0.4f, p));
            if (!enemy) {
                for (engine::Sprite* overlay : f->Overlays()) overlay->runAction(engine::MoveTo::create(0.4f, p));
            }
            f->IconHeroMove(GetLocalIconMove(slot, enemy), GetLocalProgressMove(slot, enemy),
                            GetLocalKiProgressMove(slot, enemy), GetLocalLabelMove(slot, enemy), slot);
            // A higher slot is drawn over a lower one, and the hit text at 101 stays above the
            // fighters.
            reorderChild(f, slot + 2);
            if (f->LbHit != nullptr) reorderChild(f->LbHit, 101);
        }
    };
    closeRanks(Heroes, false);
    closeRanks(Enemies, true);
    // The 1.4 s cover the 0.4 s run. The turn follows at 3.6 s, which is 2.2 s after the plate
    // starts, as with kDecidedDelay.
    RunStartRound(1.4f);
    AfterOnLayer(3.6f, [this] { ActionRound(); });
}

// On show, attack, transform and skill A become visible and open together after 0.5 s. On hide the
// fade takes no time, but the buttons are shut at once.
void TeamGame::ShowActionButton(bool show) {
    const uint8_t opacity = show ? 255 : 0;
    const float seconds = show ? 0.5f : 0.0f;
    // Folded buttons act no more from the call on: the hide itself waits for
    // the fade.
    if (!show) Holds.Own({BtAttack, BtTrans, BtSkillA, BtHighTrans, BtSkillB, BtSkillC}, false);
    BtTrans->runAction(engine::FadeTo::create(seconds, opacity));
    BtSkillA->runAction(engine::FadeTo::create(seconds, opacity));
    // The final step hangs on the attack button alone but switches the whole row, so stopping that
    // button's actions would leave the row unchanged.
    BtAttack->runAction(Seq({engine::FadeTo::create(seconds, opacity), Call([this, show] {
                                 for (engine::MenuItemImage* button : {BtAttack, BtTrans, BtSkillA}) {
                                     button->setVisible(show);
                                     Holds.Own(button, show);
                                 }
                                 // The folded-out buttons stay hidden in both cases; a new turn
                                 // starts with the offers closed.
                                 for (engine::MenuItemImage* button : {BtHighTrans, BtSkillB, BtSkillC}) {
                                     button->setVisible(false);
                                 }
                                 // Glows are put out only on hide. On show they are left to
                                 // CheckCoolDownBt, which PlayerTurn calls just before.
                                 if (!show) {
                                     TransGlow->setVisible(false);
                                     SkillGlow->setVisible(false);
                                 }
                             })}));
}
