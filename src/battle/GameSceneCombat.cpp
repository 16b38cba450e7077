// The melee exchange: reach, the hero's contact, a strike of any fighter,
// the defenders' side and the resolution of a landed blow.

#include <string>

#include "battle/CombatNodes.h"
#include "battle/CombatRules.h"
#include "battle/GameScene.h"
#include "common/AdmobHelper.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"

using fighter::Both;
using fighter::Call;
using fighter::RunOn;
using fighter::Seq;

using battle::At;

// ---------------------------------------------------------------- helpers

melee::Stage GameScene::BattleStage() const {
    // The stage is measured afresh on each call and returned by value, so the battle rules work on
    // plain numbers and a delayed callback may keep its own copy.
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    return {size.width, size.height, director->getVisibleOrigin().y, IsWideStage};
}

// Fighters are matched by id and name together, not by pointer. A null fighter or a missing active
// hero gives false, so callers may pass either without a test of their own.
bool GameScene::IsActiveHero(const Character* fighter) const {
    const Character* hero = ActiveHero();
    return hero != nullptr && fighter != nullptr && fighter->GetHeroId() == hero->GetHeroId() &&
           fighter->GetHeroName() == hero->GetHeroName();
}

void GameScene::PlayBattleSound(const std::string& file) const {
    if (IsMusic) engine::Audio::getInstance().playEffect(file);
}

// ---------------------------------------------------------------- reach

bool GameScene::HeroInRangeAction(Character* attacker, Character* target) {
    // More than a test: a target found in reach is also turned around, so asking the question
    // changes what is on screen. The null check comes first because both fighters are read below.
    if (attacker == nullptr || target == nullptr) return false;
    // True for modes below 5 and for 6. Mode 5 and modes from 7 up are measured by the other reach
    // rule.
    const bool narrowMode = ModeGame < 5 || ModeGame == 6;
    if (!battle::InReach(BattleStage(), narrowMode, At(attacker), attacker->getHuongHero(), attacker->getRangeAtk(),
                         At(target), target->getheroActionState())) {
        return false;
    }
    // The target ends up facing against the attacker: an attacker at 1 gives -1, one at -1 gives
    // 1. The new facing is stored before the flip is asked for.
    target->setHuongHero(attacker->getHuongHero() >= 1 ? -1 : 1);
    FlipXHero(target);
    return true;
}

// ---------------------------------------------------------------- strikes

void GameScene::GetHeroContact() {
    Character* hero = ActiveHero();
    if (hero == nullptr) return;
    // One candidate is stored per enemy, in the order of Enemies, because the indexes that
    // ChooseContact returns are used on Enemies itself. Leaving an enemy out here would make them
    // point at the wrong fighter.
    std::vector<battle::ContactCandidate> candidates;
    candidates.reserve(Enemies.size());
    for (Character* enemy : Enemies) {
        // Enemies in reach turn to the hero here, even those that are not chosen afterwards.
        const bool inReach = HeroInRangeAction(hero, enemy);
        candidates.push_back({enemy->GetHeroId(), enemy->getheroActionState(), At(enemy), inReach});
    }
    const battle::ContactChoice choice = battle::ChooseContact(At(hero), hero->getIdEnemy(), candidates);
    // Several enemies may be marked as winners and tied to the hero's id, while the contact below
    // is a single one.
    for (int winner : choice.winners) {
        Character* enemy = Enemies[static_cast<size_t>(winner)];
        enemy->setIndexAttack(3);
        enemy->setIdEnemy(hero->GetHeroId());
    }
    // A negative index means that nobody was reached. It must be caught before the cast to size_t
    // below, which would turn it into a huge index.
    if (choice.contact < 0) {
        // A miss: the swing plays out and the next press starts a new chain.
        hero->setheroActionState(HeroStateAttack1);
        hero->setcomboState(0);
        return;
    }
    Character* contact = Enemies[static_cast<size_t>(choice.contact)];
    Timers.OpenComboWindow();
    // The remembered id outlives this press: it is handed to ChooseContact next time, tells
    // onTouchMoved whose distance can break the chain, and tells HeroPayBack whose blows to roll.
    hero->setIdEnemy(contact->GetHeroId());

    // The display is worked out from the combo state of this press, so it has to come before
    // AttackHeroAction, which moves that state on.
    const battle::ChainDisplay display = battle::ChainDisplayFor(hero->getcomboState(), hero->getMaxCombo());
    if (display.hideFirst) ShowActionBar(false);
    // Lights the slots from 0 to lit - 1, so a value of 3 shows slots 0, 1 and 2. The size test
    // keeps a long chain inside the bar.
    for (int k = 0; k < display.lit && static_cast<size_t>(k) < ActionBar.size(); ++k) {
        if (ActionBar[static_cast<size_t>(k)] != nullptr) ActionBar[static_cast<size_t>(k)]->setVisible(true);
    }
    if (display.counted) {
        Score.CountHit();
        CountComboEffect();
    }
    // The contact's health is read before the strike. If the strike then ends in a knock-back or a
    // fall, HitKnockBack or HitFall hides the button again within the same call.
    if (hero->getcomboState() > HeroStateAttack1 && contact->GetHeroHp() > 0.0f) ShowComboBt(true, ButtonOpacity);
    AdmobHelper::TapTic();
    // All enemies are passed, not just the contact, so the blow lands on each living one in reach.
    AttackHeroAction(hero, Enemies, true);
    // The timer is armed only while it stands at zero, so further hits do not restart a count
    // already running.
    if (TutorialStep() == BattleTutorialStep::Attack && TutorialTime() == 0.0f) Lessons.SetTimer(battle::kHitArm);
}

// Plays one step of the chain. ChainStep turns the current combo state into a kind of blow and the
// next state; kind 0 strikes nobody, yet the chain still moves on and the attacker may still step
// forward.
void GameScene::AttackHeroAction(Character* attacker, std::vector<Character*> targets, bool flag) {
    if (attacker == nullptr) return;
    const battle::ChainStrike strike = battle::ChainStep(attacker->getcomboState(), attacker->getMaxCombo());
    if (strike.kind != 0) {
        if (strike.finishing) attacker->setcomboType(0);
        DefHeroAction(strike.kind, attacker, std::move(targets), flag);
    }
    // The states advance after the blows because DefHeroAction reads the old combo state to decide
    // whether a counter is allowed. Action state and combo state take the same number.
    attacker->setheroActionState(strike.next);
    attacker->setcomboState(strike.next);
    const melee::Stage stage = BattleStage();
    const float x = attacker->getPositionX();
    // On a narrow stage the small step forward is skipped near the sides. If 71 units came to 71
    // pixels on a stage 800 wide, fighters from x 71 to 729 would step and one at 730 would not. A
    // wide stage has no such limit.
    if (IsWideStage || (stage.ux(71.0f) <= x && x <= stage.width - stage.ux(71.0f))) {
        attacker->MoveHeroAll(stage.ux(6.0f), 0.0f, attacker->getHuongHero());
    }
}

// Sorts the defenders: the active hero blocks or is hit according to his state, while other
// fighters may draw a counter. Callers pass flag as true to interrupt a computer fighter's plan
// and to make that counter possible.
void GameScene::DefHeroAction(int kind, Character* attacker, std::vector<Character*> targets, bool flag) {
    for (Character* target : targets) {
        // The reach test runs before the health test, so a fighter with no health left is still
        // turned to the attacker, but takes no blow.
        if (target == nullptr || !HeroInRangeAction(attacker, target) || target->GetHeroHp() <= 0.0f) continue;
        if (IsActiveHero(target)) {
            if (target->getheroActionState() == HeroStateGuard) {
                BlockBlow(target);
            } else {
                HeroGetHit(kind, attacker, target, false);
            }
            continue;
        }
        if (flag) {
            // The computer's current action is dropped and its time cleared, so that it does not
            // carry on with its plan while it is being hit.
            target->setAIControl(AIActionNone);
            target->setTimeFinish(0.0f);
            target->setheroActionState(HeroStateHurt);
        }
        // Zero doubles as "no roll made", so a defender who may not counter takes the blow. Only a
        // draw of exactly 1, together with flag, leads to PayBackAction.
        int draw = 0;
        if (battle::CounterAllowed(attacker->getcomboState())) draw = engine::random(0, target->getDefRate());
        if (draw == 1 && flag) {
            PayBackAction(attacker, target);
        } else {
            HeroGetHit(kind, attacker, target, flag);
        }
    }
}

void GameScene::BlockBlow(Character* target) {
    // Running actions are stopped first; stopping them any later would also cancel the pose and
    // the return to rest that are started below.
    target->StopActionAll();
    target->SetHitText("0", battle::kHitFont);
    PlayBattleSound("Bazrel.mp3");
    if (target->SpriteDef != nullptr) target->DefActionEffect();
    const melee::Stage stage = BattleStage();
    if (battle::BlockPushApplies(stage, target->getPositionX(), target->getHuongHero())) {
        target->MoveHeroAll(battle::PushStep(stage), 0.0f, target->getHuongHero());
    }
    // The block cancelled the guard's own return to rest: the guard ends
    // with its pose, so the hero is never left guarding for good.
    engine::FiniteTimeAction* pose = target->getdefAnimate();
    // Without a pose a quarter-second wait takes its place, so the return to rest still follows.
    RunOn(target, Seq({pose != nullptr ? pose : engine::DelayTime::create(0.25f), Call([target] {
                           // The state is tested again when the pose ends, because something else
                           // may have changed it meanwhile and must not be overwritten.
                           if (target->getheroActionState() == HeroStateGuard)
                               target->setheroActionState(HeroStateToIdle);
                       })}));
}

// ---------------------------------------------------------------- a landed blow

void GameScene::HeroGetHit(int kind, Character* attacker, Character* target, bool flag) {
    if (attacker == nullptr || target == nullptr) return;
    // This has to precede the outcome chosen below, since each outcome starts its own actions on
    // the target.
    target->StopActionAll();
    target->FightEffectAction();

    engine::ProgressTimer* bar = attacker->BarCombo;
    // The attacker's combo bar grows until it is full, except while the tutorial is frozen. The
    // old animation is stopped first, so two of them never pull at the bar, and the closing call
    // sets the exact end value.
    if (bar != nullptr && bar->getPercentage() < 100.0f && !IsTutorialFreeze()) {
        const float from = bar->getPercentage();
        const float to = battle::ComboBarAfterBlow(from);
        bar->stopAllActions();
        bar->runAction(
            Seq({engine::ProgressFromTo::create(0.2f, from, to), Call([bar, to] { bar->setPercentage(to); })}));
    }

    // The attacker's defence rate sets the range of the critical roll, and a 1 wins it. The
    // critical value itself enters only the damage.
    const bool critical = engine::random(0, battle::CriticalRollTop(attacker->getDefRate())) == 1;
    const int damage =
        critical ? battle::CriticalDamage(attacker->GetHeroPow(), attacker->GetHeroCrit(), target->GetHeroDef())
                 : battle::OrdinaryDamage(attacker->GetHeroPow(), target->GetHeroDef());
    target->SetHitText(std::to_string(damage), critical ? battle::kCriticalFont : battle::kHitFont);
    // During the tutorial freeze the number is still shown, but the target's health effect is
    // skipped.
    if (!IsTutorialFreeze()) target->ActionHpEffect(static_cast<float>(damage), false);

    // Health is read after the damage was applied, so the blow that empties it already leads to
    // the fall. The fall goes before the kind of blow; otherwise kind 1 recoils and any other kind
    // knocks back.
    if (target->GetHeroHp() <= 0.0f) {
        HitFall(attacker, target, flag);
    } else if (kind != 1) {
        HitKnockBack(attacker, target, flag);
    } else {
        HitRecoil(attacker, target, flag);
    }
    target->RunHitText(0.1f);
}

void GameScene::HitRecoil(Character* attacker, Character* target, bool flag) {
    if (!IsActiveHero(attacker) && IsActiveHero(target)) {
        ShowComboBt(false, 0.0f);
        target->setIsRun(IsWideStage ? 1.9f : 1.0f);
    }
    const melee::Stage stage = BattleStage();
    // With no push allowed the move is still made, by a distance of zero.
    const float push = battle::RecoilPushApplies(stage, target->getPositionX(), target->getHuongHero())
                           ? battle::PushStep(stage)
                           : 0.0f;
    target->MoveHeroAll(push, 0.0f, target->getHuongHero());
    target->setcomboState(0);
    target->setheroActionState(HeroStateHurt);
    // The file name is built now and copied into the callback, which runs after this method has
    // returned.
    const std::string voice = target->NameSound + "_DinhDon.wav";
    RunOn(target, Seq({target->gethurtAnimate(), Call([this, voice] { PlayBattleSound(voice); }),
                       engine::DelayTime::create(battle::RecoilTime(flag, target->getAIMode())),
                       Call([target] { target->setheroActionState(HeroStateToIdle); })}));
}

void GameScene::HitKnockBack(Character* attacker, Character* target, bool flag) {
    if (IsActiveHero(attacker)) {
        ShowComboBt(false, 0.0f);
    } else if (IsActiveHero(target)) {
        ShowComboBt(false, 0.0f);
        target->setIsRun(IsWideStage ? 1.9f : 1.0f);
    }
    target->setcomboState(0);
    // The busy state lasts until the 0.7 second wait at the end of the method, longer than the 0.3
    // seconds given to the slide, so the target does not return to rest in mid-movement.
    target->setheroActionState(HeroStateBusy);
    RunOn(target, target->gethurtAnimate());
    const melee::Stage stage = BattleStage();
    const float x = target->getPositionX();
    if (battle::HasRoomBehind(stage, x, target->getHuongHero())) {
        // The sign sends the target backwards: facing 1 gives -200 units, facing -1 gives +200.
        // KeepInside then fits the distance to the stage.
        const float dx = stage.ux(-200.0f) * static_cast<float>(target->getHuongHero());
        target->MoveEffectHero(0.3f, stage.KeepInside(x, dx), 0.0f);
    } else {
        EdgePlacement(target, flag);
    }
    PlayBattleSound(target->NameSound + "_DinhDon.wav");
    RunOn(target,
          Seq({engine::DelayTime::create(0.7f), Call([target] { target->setheroActionState(HeroStateToIdle); })}));
}

void GameScene::HitFall(Character* attacker, Character* target, bool flag) {
    if (IsActiveHero(attacker)) {
        // The reset is delayed because AttackHeroAction writes the next chain step as soon as the
        // blows are done; an immediate reset would be overwritten by it.
        RunOn(attacker, Seq({engine::DelayTime::create(0.3f), Call([attacker] {
                                 attacker->setcomboState(0);
                                 attacker->setheroActionState(HeroStateToIdle);
                             })}));
        ShowComboBt(false, 0.0f);
        ShowActionBar(false);
    } else if (IsActiveHero(target)) {
        ShowComboBt(false, 0.0f);
        target->setIsRun(IsWideStage ? 1.9f : 1.0f);
    }
    target->setAIControl(AIActionNone);
    target->setTimeFinish(0.0f);
    target->setcomboState(0);
    target->setheroActionState(HeroStateBusy);
    // Die waits for the knock-down animation and another half second, and the busy state set above
    // covers that time.
    RunOn(target,
          Seq({target->getknocDownAnimate(), engine::DelayTime::create(0.5f), Call([target] { target->Die(); })}));
    PlayBattleSound(target->NameSound + "_Die.wav");

    const melee::Stage stage = BattleStage();
    const float x = target->getPositionX();
    if (IsWideStage) {
        // On a wide stage the fall has a vertical part too, worked out from the fighter's height.
        // A flying fighter therefore stops flying here and gets its shadow back.
        const battle::KnockMove move = battle::WideFallMove(stage, target->getHuongHero(), target->getPositionY());
        target->MoveEffectHero(0.3f, move.dx, move.dy);
        if (target->getIsFly()) {
            target->setIsFly(false);
            if (target->SpriteShadow != nullptr) target->SpriteShadow->setVisible(true);
        }
    } else if (battle::HasRoomBehind(stage, x, target->getHuongHero())) {
        const float dx = stage.ux(-200.0f) * static_cast<float>(target->getHuongHero());
        target->MoveEffectHero(0.3f, stage.KeepInside(x, dx), 0.0f);
    } else {
        EdgePlacement(target, flag);
    }
}

void GameScene::EdgePlacement(Character* target, bool flag) {
    const float x = battle::EdgePlacementX(BattleStage(), target->getHuongHero());
    // The shadow, overlays and bars are moved as nodes of their own, so each needs the same target
    // x to stay in line with the fighter. Each keeps its own height, and missing parts are skipped
    // below.
    std::vector<engine::Node*> parts{target, target->SpriteShadow};
    for (engine::Sprite* overlay : target->Overlays()) parts.push_back(overlay);
    if (flag && target->getIsMoveBar()) {
        parts.push_back(target->SpriteEmptyHp);
        parts.push_back(target->BarLostHp);
        parts.push_back(target->BarHp);
    }
    for (engine::Node* part : parts) {
        if (part != nullptr) part->runAction(engine::MoveTo::create(0.3f, engine::Vec2(x, part->getPositionY())));
    }
}
