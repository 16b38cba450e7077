// The battle screen's buttons: attack, guard, the skill menu and its three
// techniques, the transformation offer, the four combo buttons, the hero
// change and the pause panel's resume, replay and home.

#include "battle/BattleLayout.h"
#include "battle/ControlRules.h"
#include "battle/ControlStore.h"
#include "battle/GameScene.h"
#include "common/AdmobHelper.h"
#include "common/ScreenFrame.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"

using namespace battle;

namespace {

constexpr float kTransX = 570, kTransY = -70;  // the offer's spot above the ki button
constexpr float kHighTransY = 70;              // where the highest-form button rises to
constexpr int kLastChainFreeState = 10;        // a comboState up to this: no chain runs
constexpr float kLeftNotSavedShown = 3.0f;     // the refused way home, told before it goes

// A missing hero counts as not alive, so callers can use this as their null test too.
bool Alive(const Character* hero) {
    return hero != nullptr && hero->GetHeroHp() > 0.0f;
}

// The pressed look of the battle's action buttons.
engine::FiniteTimeAction* ButtonPulse() {
    // The whole pulse lasts 0.18 s: 0.03 growing to 1.15, 0.1 held and 0.05 back to 1.0.
    const DesignSize frame = DesignSize::Current();
    return engine::Sequence::create(frame.ScaleTo(0.03f, 1.15f), engine::DelayTime::create(0.1f),
                                    frame.ScaleTo(0.05f, 1.0f));
}

void Pulse(engine::Node* button) {
    if (button != nullptr) button->runAction(ButtonPulse());
}

// The end of an offer: the button goes and acts no more.
engine::CallFunc* Withdraw(ButtonHolds& holds, engine::MenuItem* item) {
    // The callback runs after the fade, so it keeps its own reference to the button. The holds are
    // captured by reference and must outlive the action; the callers here pass the screen's own
    // member.
    return engine::CallFunc::create([&holds, held = engine::RefPtr<engine::MenuItem>(item)] {
        held->setVisible(false);
        holds.Own(held.get(), false);
    });
}

// A technique button: the ki gate, the press, the technique against every
// enemy, and the action buttons put away until the technique ends.
void FireTechnique(GameScene& scene, int technique, engine::MenuItemImage* button,
                   void (GameScene::*fire)(Character*, std::vector<Character*>), bool tapTic) {
    // Whether an action is running is not part of this test, because SkillClick has already begun
    // the Technique script by the time its menu is open.
    Character* hero = scene.ActiveHero();
    if (!Alive(hero) || !SkillReady(technique, hero->BarKiPercent()) || scene.IsEnemyAttack()) return;
    // One technique at a time: the bar is lowered over the technique, so a
    // second tap while the menu fades would pass the gate on the old ki. The
    // hold lasts until the menu opens again, whatever opens or closes between.
    scene.Holds.Hold(GameScene::kTechniqueHold, {scene.BtSkillA, scene.BtSkillB, scene.BtSkillC});
    Pulse(button);
    if (tapTic) AdmobHelper::TapTic();
    (scene.*fire)(hero, scene.Enemies);
    scene.ShowActionButton(false);
}

}  // namespace

// ---------------------------------------------------------------------------
// Attack, guard and skills

void GameScene::AttackClick() {
    // The hold is taken before any other test, so a tap that leads to nothing locks the button for
    // kAttackLockout too.
    Holds.Hold(kAttackHold, {BtAttack});
    runAction(engine::Sequence::create(engine::DelayTime::create(kAttackLockout), Holds.ReleaseAction(kAttackHold)));
    Character* hero = ActiveHero();
    if (hero == nullptr) return;
    // The path is chosen once from the state at the tap. The hero may be down here, since that is
    // one of the facts passed to the rule, but it must exist.
    const AttackPath path = AttackPathFor(
        {IsActionRunning(), IsEnemyAttack(), IsPauseGame(), TutorialStep(), hero->getheroActionState(), Alive(hero)});
    switch (path) {
        case AttackPath::CloseChoice:
            CloseChoiceOnAttack(hero);
            break;
        case AttackPath::Attack:
            ResetMovePad();
            Pulse(BtAttack);
            if (hero->getcomboType() == 0) hero->setcomboType(engine::random(1, 3));
            // A chain already under way is not restarted: above the limit, ActionCombo goes on
            // from the step reached. The computer's AIAttack follows the same rule.
            if (hero->getcomboState() <= kLastChainFreeState) {
                hero->setheroActionState(HeroStateAttack1);
                hero->setcomboState(HeroStateAttack1);
            }
            hero->ActionCombo();
            GetHeroContact();
            hero->setIsRun(WalkPace(IsWideStage));
            break;
        case AttackPath::Escape:
            ResetMovePad();
            EscapeOnAttack(hero);
            break;
        case AttackPath::Nothing:
            break;
    }
}

// The attack button while a choice is open (the skill menu or the
// transformation offer): the choice closes and play goes on. A choice already
// pressed or closed, still fading, is not open; with none open the attack
// leaves the running sequence alone.
void GameScene::CloseChoiceOnAttack(Character* hero) {
    const bool menuOpen = BtSkillA->isVisible() && !Holds.Holds(kTechniqueHold, BtSkillA);
    const bool offerOpen = BtLowTrans->isVisible() && !Holds.Holds(kTransformHold, BtLowTrans);
    if (!menuOpen && !offerOpen) return;
    // Should both count as open, the menu is the one closed, and the same flag picks the script
    // that is ended below.
    if (menuOpen) {
        ShowMenuSkill(false);
    } else {
        // The offer acts no more from here; the next offer gives it back.
        Holds.Hold(kTransformHold, {BtLowTrans, BtHighTrans});
        BtLowTrans->runAction(engine::Sequence::create(engine::FadeTo::create(0.1f, 0), Withdraw(Holds, BtLowTrans)));
        // The high button slides back down to the spot it rose from while it fades; the low one
        // fades in place.
        BtHighTrans->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeTo::create(0.1f, 0), engine::MoveTo::create(0.1f, At(kTransX, kTransY))),
            Withdraw(Holds, BtHighTrans)));
    }
    if (BtSkill->isVisible()) BtSkill->setVisible(false);
    ResumeAllAction();
    CheckMenuSkillAndTrans();
    ShowEffectSkill(false, hero->getPositionY());
    // The holder must be the one that opened the choice: SkillClick begins Technique and
    // TransClick begins Transformation.
    EndScript(menuOpen ? ScriptHolder::Technique : ScriptHolder::Transformation);
    hero->setheroActionState(HeroStateToIdle);
    hero->setIsRun(WalkPace(IsWideStage));
    Pulse(BtAttack);
}

// The attack button while the hero is hurt: a guard, a counter or nothing, drawn.
void GameScene::EscapeOnAttack(Character* hero) {
    // The range of the draw grows with the hero's defence rate: a rate of 0 draws from 0 to 2, a
    // rate of 4 from 0 to 6. EscapeFor turns the number into the outcome.
    switch (EscapeFor(engine::random(0, hero->getDefRate() + 2))) {
        case EscapeOutcome::Guard:
            // Clearing the combo state makes the next attack begin a new chain. The guard pose
            // lasts 0.25 s, and the callback holds its own reference to the hero for that time.
            hero->setcomboState(0);
            hero->setheroActionState(HeroStateGuard);
            hero->runAction(engine::Sequence::create(engine::DelayTime::create(0.25f),
                                                     engine::CallFunc::create([held = engine::RefPtr<Character>(hero)] {
                                                         held->setheroActionState(HeroStateToIdle);
                                                     })));
            break;
        case EscapeOutcome::Counter:
            HeroPayBack();
            break;
        case EscapeOutcome::Nothing:
            break;
    }
}

void GameScene::DefClick() {
    Character* hero = ActiveHero();
    // A guard makes sense only while an enemy's attack is being played, so both conditions must
    // hold; a tap at any other time changes nothing.
    if (!IsActionRunning() || !IsEnemyAttack() || hero == nullptr) return;
    // The guard answers one attack: the next announced one offers it again.
    Holds.Own(BtDef, false);
    BtDef->runAction(engine::Sequence::create(engine::FadeTo::create(0.15f, 0), engine::Hide::create()));
    hero->setheroActionState(HeroStateGuard);
    if (hero->LbHit != nullptr) hero->LbHit->setString("0");
    // The hero's running actions are stopped before the guard sequence below is started. In the
    // reverse order this call would stop the guard as well.
    hero->StopActionAll();

    engine::RefPtr<Character> held(hero);
    auto guardEffect = [this, held] {
        Character* h = held.get();
        KiCoolDown->stopAllActions();
        KiCoolDown->runAction(engine::FadeTo::create(0.1f, 0));
        if (h->SpriteAura != nullptr && h->SpriteAura->isVisible()) h->SpriteAura->setVisible(false);
        h->ShowHitZantEffect();
        if (h->SpriteDef != nullptr) h->DefActionEffect();
        // The ki is read when the guard lands, not at the tap, so a change during the wait is
        // taken into account.
        const float ki = h->BarKiPercent();
        if (h->BarKi != nullptr) h->BarKi->runAction(engine::ProgressFromTo::create(0.3f, ki, KiAfterGuard(ki)));
        if (h->BarLostKi != nullptr) {
            // The second bar trails the first. It waits 0.35 s, just past the 0.3 s change of the
            // ki bar, moves for 0.3 s to the ki held before the guard, and at 0.65 s is set to the
            // real value. The menu check comes last so that it sees the settled ki.
            h->BarLostKi->runAction(engine::Sequence::create(engine::DelayTime::create(0.35f),
                                                             engine::ProgressTo::create(0.3f, ki),
                                                             engine::CallFunc::create([this, held] {
                                                                 held->BarLostKi->setPercentage(held->BarKiPercent());
                                                                 CheckMenuSkillAndTrans();
                                                             })));
        }
        engine::vibrate(0.1f);
        if (IsMusic) engine::Audio::getInstance().playEffect("doZant.wav");
    };
    // The wait is DefendTime plus 1 s, then the guard animation and its effect play together. The
    // hero leaves the guard 1 s after both are done.
    hero->runAction(fighter::Seq({engine::DelayTime::create(DefendTime + 1.0f),
                                  fighter::Both({hero->getdefAnimate(), fighter::Call(guardEffect)}),
                                  engine::DelayTime::create(1.0f),
                                  fighter::Call([held] { held->setheroActionState(HeroStateToIdle); })}));
    Pulse(BtDef);
}

// Pauses everyone, then wakes the hero and the enemy with its current id. That id must be the
// intended opponent before the call, or another fighter keeps moving. The pause has to come first
// or it would undo both resumes.
void GameScene::FreezeAround(Character* hero) {
    PauseAllAction();
    hero->ResumeHero();
    ResumeHeroById(hero->getIdEnemy(), Enemies);
}

void GameScene::SkillClick() {
    Character* hero = ActiveHero();
    // A hero that is down, a running action or an enemy's attack refuses the menu before the
    // script is begun, so a refused tap leaves nothing to undo.
    if (!Alive(hero) || IsActionRunning() || IsEnemyAttack()) return;
    Pulse(BtSkill);
    Gate.BeginScript(ScriptHolder::Technique);
    FreezeAround(hero);
    hero->Luyen();
    ShowEffectSkill(true, hero->getPositionY());
    BtSkill->runAction(engine::Sequence::create(engine::FadeTo::create(0.05f, 0), engine::Hide::create()));
    // The cooldown overlay goes last, after the ki button has faded and is hidden.
    BtKi->runAction(engine::Sequence::create(engine::FadeTo::create(0.05f, 0), engine::Hide::create(),
                                             engine::CallFunc::create([this] {
                                                 if (KiCoolDown->isVisible()) KiCoolDown->setVisible(false);
                                             })));
    ShowMenuSkill(true);
    ShowComboBt(false, 0.0f);
}

// The leading :: is needed: inside a member function, a bare FireTechnique would find the class's
// own method of that name, which serves the computer fighters.
void GameScene::SkillAClick() {
    ::FireTechnique(*this, 1, BtSkillA, &GameScene::ActionsZant1, false);
}

void GameScene::SkillBClick() {
    ::FireTechnique(*this, 2, BtSkillB, &GameScene::ActionsZant2, true);
}

void GameScene::SkillCClick() {
    ::FireTechnique(*this, 3, BtSkillC, &GameScene::ActionsZant3, true);
}

// ---------------------------------------------------------------------------
// Transformation

void GameScene::TransClick() {
    Character* hero = ActiveHero();
    if (hero == nullptr) return;
    const DesignSize frame = DesignSize::Current();
    Gate.BeginScript(ScriptHolder::Transformation);
    BtKi->runAction(frame.ScaleTo(0.05f, 1.0f));
    ResetMovePad();
    FreezeAround(hero);
    hero->Luyen();
    ShowEffectSkill(true, hero->getPositionY());
    BtKi->runAction(engine::Sequence::create(engine::FadeTo::create(0.1f, 0), engine::Hide::create()));
    // Whatever the overlay was running is stopped first, so that it cannot work against the fade.
    KiCoolDown->stopAllActions();
    KiCoolDown->runAction(engine::FadeTo::create(0.1f, 0));
    if (BtSkill->isVisible()) {
        BtSkill->runAction(engine::Sequence::create(engine::FadeTo::create(0.1f, 0), engine::Hide::create()));
    }
    // Both buttons start from the same spot, so the high one seems to come out from behind the low
    // one when it rises from -70 to 70.
    BtHighTrans->setPosition(At(kTransX, kTransY));
    BtLowTrans->setPosition(At(kTransX, kTransY));
    // A new offer: the last transformation's press is over.
    Holds.Release(kTransformHold);
    const std::string form = hero->getHerosClass();
    const std::string low = GetImageTrans(form, 0);
    // The same picture serves all three looks, so the button does not change its image when it is
    // pressed or disabled.
    BtLowTrans->setNormalImageFile(low);
    BtLowTrans->setSelectedImageFile(low);
    BtLowTrans->setDisabledImageFile(low);
    const std::string highest = hero->GetClassHero();
    // The low button is offered on each call, the high one only when the rule accepts the next
    // form against the hero's highest. Without it the high button is neither shown nor made
    // active.
    if (OffersHighestForm(GetNextClass(form), highest)) {
        const std::string high = GetImageTrans(highest, 1);
        BtHighTrans->setNormalImageFile(high);
        BtHighTrans->setSelectedImageFile(high);
        BtHighTrans->setDisabledImageFile(high);
        BtHighTrans->runAction(engine::Spawn::create(engine::FadeTo::create(0.1f, 255),
                                                     engine::MoveTo::create(0.1f, At(kTransX, kHighTransY))));
        BtHighTrans->setVisible(true);
        Holds.Own(BtHighTrans, true);
    }
    BtLowTrans->runAction(engine::FadeTo::create(0.1f, 255));
    BtLowTrans->setVisible(true);
    Holds.Own(BtLowTrans, true);
}

void GameScene::LowTransClick() {
    Transform(false);
}

void GameScene::HighTransClick() {
    Transform(true);
}

void GameScene::Transform(bool toHighest) {
    Character* hero = ActiveHero();
    if (!Alive(hero) || IsEnemyAttack()) return;
    if (!toHighest) Pulse(BtLowTrans);
    // One transformation per offer: a second tap during the fade finds both
    // buttons held, and so does the Resume of a panel that opened meanwhile.
    Holds.Hold(kTransformHold, {BtLowTrans, BtHighTrans});
    // An index outside the saved list falls back on the hero's own record. A negative one does so
    // too, since the cast to an unsigned type turns it into a very large number.
    const DataHero record =
        static_cast<size_t>(IndexHero) < PlayerData.size() ? PlayerData[IndexHero] : hero->getHero();
    // Without a new fighter the roster stays as it is, but the offer is closed all the same, so
    // the script it began does not stay open.
    if (Character* next = UpClassHero(hero, false, record, toHighest)) Roster.ReplaceHero(IndexHero, next);
    EndTransformOffer(toHighest);
}

void GameScene::EndTransformOffer(bool highPressed) {
    BtHighTrans->runAction(engine::FadeTo::create(0.05f, 0));
    BtLowTrans->runAction(engine::FadeTo::create(0.05f, 0));
    // Runs at 0.05 s, as the fades end: both buttons are hidden and stop acting, and the ki button
    // comes back at the player's chosen opacity.
    auto stepA = engine::CallFunc::create([this, highPressed] {
        if (highPressed) Pulse(BtHighTrans);
        for (engine::MenuItemImage* button : {BtHighTrans, BtLowTrans}) {
            button->setVisible(false);
            Holds.Own(button, false);
        }
        BtKi->runAction(engine::Sequence::create(engine::FadeTo::create(0.1f, static_cast<uint8_t>(ButtonOpacity)),
                                                 engine::Show::create()));
    });
    auto stepB = engine::CallFunc::create([this] {
        EndScript(ScriptHolder::Transformation);
        ResumeAllAction();
        // The active hero is asked for again, because the transformation may have put a new
        // fighter in its place. It can be missing, and the effect then uses a height of 0.
        const Character* now = ActiveHero();
        ShowEffectSkill(false, now != nullptr ? now->getPositionY() : 0.0f);
    });
    // The steps run on the battle screen, which the pause panel holds: the
    // fighters are not resumed under an open panel.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(0.05f), stepA, engine::DelayTime::create(1.2f), stepB));
    ShowComboBt(false, 0.0f);
}

// ---------------------------------------------------------------------------
// Combos

void GameScene::Combo1Click() {
    StartCombo(BtCombo1, static_cast<int>(ComboKind::Combo1));
}

void GameScene::Combo2Click() {
    StartCombo(BtCombo2, static_cast<int>(ComboKind::Combo2));
}

void GameScene::Combo3Click() {
    StartCombo(BtCombo3, static_cast<int>(ComboKind::Combo3));
}

void GameScene::ComboSpecClick() {
    StartCombo(BtComboSpec, static_cast<int>(ComboKind::Special));
}

void GameScene::StartCombo(engine::MenuItemImage* button, int kindValue) {
    Character* hero = ActiveHero();
    if (!Alive(hero) || IsActionRunning() || IsEnemyAttack()) return;
    const auto kind = static_cast<ComboKind>(kindValue);
    const DesignSize frame = DesignSize::Current();
    Pulse(button);
    Gate.BeginScript(ScriptHolder::Combo);
    AdmobHelper::TapTic();
    ShowActionButton(false);
    FreezeAround(hero);

    // The room is measured in the direction the hero faces, against the distance this kind of
    // combo needs. The answer decides which plan is used, and with it the finisher and the hit
    // times.
    const bool room =
        RoomAhead(hero->getHuongHero(), hero->getPositionX(), frame.visible.width, DesignX(ComboRoomNeeded(kind)));
    const ComboPlan plan = ComboPlanFor(kind, room);
    // Lights the icons up to and including the finisher: with a finisher of 3 these are 0 to 3.
    // The bar's size limits the loop, so a plan longer than the bar stays within it.
    for (size_t i = 0; i < ActionBar.size() && i <= static_cast<size_t>(plan.finisher); ++i)
        ActionBar[i]->setVisible(true);
    if (static_cast<size_t>(plan.finisher) < ActionBar.size()) {
        engine::Sprite* finisher = ActionBar[static_cast<size_t>(plan.finisher)];
        finisher->setTexture("C.png");
        SetDesignScale(finisher, 0.56f);
    }
    // The special combo uses up the combo bar. The drain starts from 100 whatever the bar showed,
    // and the callback then fixes it at 0. The callback keeps its own reference to the bar.
    if (kind == ComboKind::Special && hero->BarCombo != nullptr) {
        hero->BarCombo->stopAllActions();
        hero->BarCombo->runAction(engine::Sequence::create(
            engine::ProgressFromTo::create(0.2f, 100.0f, 0.0f),
            engine::CallFunc::create(
                [bar = engine::RefPtr<engine::ProgressTimer>(hero->BarCombo)] { bar->setPercentage(0.0f); })));
    }
    ShowEffectSkill(true, hero->getPositionY());
    switch (kind) {
        case ComboKind::Combo1:
            ActionsCombo1(hero, hero->getIdEnemy(), Enemies);
            break;
        case ComboKind::Combo2:
            ActionsCombo2(hero, hero->getIdEnemy(), Enemies);
            break;
        case ComboKind::Combo3:
            ActionsCombo3(hero, hero->getIdEnemy(), Enemies);
            break;
        case ComboKind::Special:
            ActionsComboSpec(hero, hero->getIdEnemy(), Enemies);
            break;
    }
    LbNameSkill->setString(plan.name);
    ShowNameSkill(true);

    engine::Vector<engine::FiniteTimeAction*> hits;
    // The delays add up, as each one counts from the hit before it: 0.5 followed by 0.25 gives
    // hits at 0.5 s and 0.75 s. The counter follows this plan, not the strikes themselves.
    for (float delay : plan.delays) {
        hits.pushBack(engine::DelayTime::create(delay));
        hits.pushBack(engine::CallFunc::create([this] {
            Score.CountHit();
            CountComboEffect();
        }));
    }
    runAction(engine::Sequence::create(hits));
}

// ---------------------------------------------------------------------------
// Hero change and the pause panel

void GameScene::ChangeClick() {
    if (Heroes.empty() || IsActionRunning() || IsPauseGame()) return;
    const bool firstEnemyAlive = !Enemies.empty() && Alive(Enemies.front());
    if (!ChangeModeAllows(ModeGame, firstEnemyAlive)) return;
    // The first hero is known to exist from the test for an empty list; the second is looked at
    // only when there is one. The rule gets both states and names who comes in and who leaves.
    const std::optional<HeroSwap> swap = SwapFor(IndexHero, Alive(Heroes[0]), Heroes.size() > 1 && Alive(Heroes[1]));
    // With the partner down there is nobody to change to.
    if (!swap) return;
    PlayClickSound(IsMusic);
    Gate.BeginScript(ScriptHolder::HeroChange);
    HoldFrame(FrameHolder::HeroChange, true);
    AdmobHelper::TapTic();
    Timers.StartChangeCooldown();
    // The button may be missing. When it exists it is both hidden and made inactive, so no second
    // change can be asked for while this one runs.
    if (BtChange != nullptr) {
        BtChange->setVisible(false);
        Holds.Own(BtChange, false);
    }
    // Control passes to the incoming hero before the change itself starts, so from here ActiveHero
    // is meant to be the new one. ChangeHeroes is given the one who leaves.
    Roster.Control(swap->incoming);
    ChangeHeroes(swap->leaving);
}

void GameScene::PauseClick() {
    PlayClickSound(IsMusic);
    ShowPauseMenu(true);
}

void GameScene::ResumeClick() {
    PlayClickSound(IsMusic);
    ShowPauseMenu(false);
}

void GameScene::ReplayClick() {
    // Once the screen is being left, a further tap returns before the click sound and the resume.
    if (Leaving.Taken()) return;
    PlayClickSound(IsMusic);
    resume();
    LeaveOnce(Leaving, Screen::Battle);
}

void GameScene::HomeClick() {
    // The home menu comes 0.1 s later; until then the screen hears nothing.
    if (!BeginLeaving(Leaving)) return;
    engine::Audio& audio = engine::Audio::getInstance();
    if (IsMusic) {
        audio.playEffect("BtClick.mp3");
        audio.stopBackgroundMusic();
        audio.playBackgroundMusic("BgSound.mp3", true);
    }
    // The pause panel holds this screen, so it has to be resumed before the sequence below is
    // started on it; the 0.1 s delay would otherwise not run down.
    resume();
    AdmobHelper::TapTic();
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f), engine::CallFunc::create([this] {
            if (IsMusic) engine::Audio::getInstance().playBackgroundMusic("BgSound.mp3", true);
            // A save that succeeds goes home at once. One that fails shows the notice and goes
            // home 3 s later, so the player leaves the battle in both cases.
            if (SaveBattleLeft()) {
                FinishLeaving(Leaving, Route::HomeMainFace());
                return;
            }
            // The player still goes home, once told that
            // the mode was not cleared.
            ShowNotSaved(0.0f);
            runAction(engine::Sequence::create(
                engine::DelayTime::create(kLeftNotSavedShown),
                engine::CallFunc::create([this] { FinishLeaving(Leaving, Route::HomeMainFace()); })));
        })));
}
