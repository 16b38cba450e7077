// The counter-attacks: the player's counter at the attack button and the
// computer defender's guard or trade of blows.

#include <string>

#include "battle/CombatNodes.h"
#include "battle/CombatRules.h"
#include "battle/GameScene.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"

using battle::CounterKnock;
using fighter::Both;
using fighter::Call;
using fighter::RunOn;
using fighter::Seq;

namespace {

using battle::kCriticalFont;
using battle::kHitFont;
using battle::Wait;

// One striker's blow on a defender with its critical roll.
struct Blow {
    int damage = 0;
    bool critical = false;
};

// Works out a blow without applying it, by the same critical rule as HeroGetHit. Callers may
// therefore roll both sides of an exchange before either loses health.
Blow RollBlow(const Character* striker, const Character* defender) {
    const bool critical = engine::random(0, battle::CriticalRollTop(striker->getDefRate())) == 1;
    const int damage =
        critical ? battle::CriticalDamage(striker->GetHeroPow(), striker->GetHeroCrit(), defender->GetHeroDef())
                 : battle::OrdinaryDamage(striker->GetHeroPow(), defender->GetHeroDef());
    return {damage, critical};
}

void SetHitText(Character* fighter, int damage, const char* font) {
    fighter->SetHitText(std::to_string(damage), font);
}

void SetState(Character* fighter, int state) {
    fighter->setheroActionState(state);
}

// Closes the fighter's chain and combo window for the exchange.
void ResetChain(Character* fighter, bool comboType) {
    // The combo type is left alone unless asked for: a trade of blows clears it for both fighters,
    // a guard does not clear it for the defender.
    fighter->setcomboState(0);
    fighter->setEndComboTime(0.0f);
    if (comboType) fighter->setcomboType(0);
}

}  // namespace

// A counter knock-back from where the fighter stands when it runs.
static engine::FiniteTimeAction* Knock(const GameScene* scene, Character* fighter, CounterKnock kind) {
    const melee::Stage stage = scene->BattleStage();
    // The stage is copied into the callback, which runs after this function has returned.
    // Position, facing and flight are read inside it, because the fighter may have moved during
    // the wait before it.
    return Call([fighter, kind, stage] {
        const battle::KnockMove move =
            battle::CounterKnockBack(kind, stage, fighter->getPositionX(), fighter->getPositionY(),
                                     fighter->getHuongHero(), fighter->getIsFly());
        fighter->MoveEffectHero(0.3f, move.dx, move.dy);
        if (move.lands) {
            fighter->setIsFly(false);
            if (fighter->SpriteShadow != nullptr) fighter->SpriteShadow->setVisible(true);
        }
    });
}

// Works in two passes. The first rolls blows between the hero and his remembered opponent; the
// second deals the result to the enemies in reach. If no enemy has the remembered id, both amounts
// stay 0 and the exchange plays without damage.
void GameScene::HeroPayBack() {
    Character* hero = ActiveHero();
    if (hero == nullptr) return;
    int toHero = 0;
    int toEnemies = 0;
    for (Character* enemy : Enemies) {
        if (enemy == nullptr || enemy->GetHeroId() != hero->getIdEnemy()) continue;
        // Both directions are rolled here, before any health changes. Should several enemies share
        // the id, the last one's figures stand.
        const Blow onHero = RollBlow(enemy, hero);
        toHero = onHero.damage;
        if (hero->LbHit != nullptr) hero->LbHit->setBMFontFilePath(onHero.critical ? kCriticalFont : kHitFont);
        const Blow onEnemy = RollBlow(hero, enemy);
        toEnemies = onEnemy.damage;
        if (enemy->LbHit != nullptr) enemy->LbHit->setBMFontFilePath(onEnemy.critical ? kCriticalFont : kHitFont);
    }

    hero->StopActionAll();
    // No font is named because the loop above has already set it from the roll against the hero.
    SetHitText(hero, toHero, nullptr);
    hero->ActionHpEffect(static_cast<float>(toHero), false);
    hero->PhanDonEffect();
    RunOn(hero, hero->getdamXuongAnimate());
    hero->setcomboState(0);
    // Health is read after the damage, so the counter can cost the hero his last health. He then
    // falls, but his own blow is still dealt to the enemies below.
    if (hero->GetHeroHp() > 0.0f) {
        PlayBattleSound(hero->NameSound + "_DinhDon.wav");
        if (hero->SpriteDef != nullptr) hero->DefActionEffect();
        SetState(hero, HeroStatePayBack);
        // The counter animation started above runs beside this sequence; the wait of 0.25 seconds
        // gives it a head start before the hurt pose and the push.
        RunOn(hero, Seq({Wait(0.25f), Both({hero->gethurtAnimate(), Knock(this, hero, CounterKnock::Push)}), Wait(1.0f),
                         Call([hero] { SetState(hero, HeroStateToIdle); })}));
    } else {
        PlayBattleSound(hero->NameSound + "_Die.wav");
        SetState(hero, HeroStateBusy);
        RunOn(hero, Seq({Wait(0.25f), Both({hero->getknocDownAnimate(), Knock(this, hero, CounterKnock::Fall450)}),
                         Wait(1.0f), Call([hero] { hero->Die(); })}));
    }

    for (Character* enemy : Enemies) {
        // The hero's own knock-back is still waiting at this point, so reach is measured from
        // where he stands now. Each enemy found takes the same amount, whichever of them was
        // rolled against.
        if (enemy == nullptr || !HeroInRangeAction(hero, enemy)) continue;
        enemy->StopActionAll();
        SetHitText(enemy, toEnemies, kCriticalFont);
        enemy->ActionHpEffect(static_cast<float>(toEnemies), false);
        RunOn(enemy, enemy->gethurtAnimate());
        ResetChain(enemy, false);
        if (enemy->GetHeroHp() > 0.0f) {
            PlayBattleSound(enemy->NameSound + "_DinhDon.wav");
            if (enemy->SpriteDef != nullptr) enemy->DefActionEffect();
            SetState(enemy, HeroStatePayBack);
            // The hurt animation has already started by itself, so this sequence only times the
            // push at half a second and the return to rest one second later.
            RunOn(enemy, Seq({Wait(0.5f), Knock(this, enemy, CounterKnock::Push), Wait(1.0f),
                              Call([enemy] { SetState(enemy, HeroStateToIdle); })}));
        } else {
            PlayBattleSound(enemy->NameSound + "_Die.wav");
            SetState(enemy, HeroStateBusy);
            // The dying enemy stays busy through the wait, the fall and another 0.7 seconds before
            // Die is called.
            RunOn(enemy,
                  Seq({Wait(0.25f), Both({enemy->getknocDownAnimate(), Knock(this, enemy, CounterKnock::Fall420)}),
                       Wait(0.7f), Call([enemy] { enemy->Die(); })}));
        }
    }
}

// The second roll of a counter, made after DefHeroAction has drawn one. A 2 leads to a trade in
// which both sides are hurt; any other number gives a plain guard.
void GameScene::PayBackAction(Character* attacker, Character* defender) {
    if (attacker == nullptr || defender == nullptr) return;
    if (engine::random(0, battle::TradeRollTop(defender->getDefRate())) != 2) {
        CounterGuard(attacker, defender);
    } else {
        CounterTrade(attacker, defender);
    }
}

// The defender takes no damage: the label shows 0 and no health call is made. The attacker loses
// his combo type, while his combo state is left to AttackHeroAction, which writes the next step
// afterwards.
void GameScene::CounterGuard(Character* attacker, Character* defender) {
    ResetChain(defender, false);
    attacker->setcomboType(0);
    SetState(defender, HeroStateGuard);
    defender->StopActionAll();
    if (defender->LbHit != nullptr) {
        defender->LbHit->setBMFontFilePath(kHitFont);
        defender->LbHit->setString("0");
    }
    PlayBattleSound("Bazrel.mp3");
    if (defender->SpriteDef != nullptr) defender->DefActionEffect();
    // The guard state is given up 0.15 seconds after the pose ends, so the defender does not stay
    // on guard.
    RunOn(defender,
          Seq({defender->getdefAnimate(), Wait(0.15f), Call([defender] { SetState(defender, HeroStateToIdle); })}));
    const melee::Stage stage = BattleStage();
    if (battle::BlockPushApplies(stage, defender->getPositionX(), defender->getHuongHero())) {
        defender->MoveHeroAll(battle::PushStep(stage), 0.0f, defender->getHuongHero());
    }
    defender->RunHitText(0.1f);
}

void GameScene::CounterTrade(Character* attacker, Character* defender) {
    if (IsActiveHero(defender) || IsActiveHero(attacker)) ShowActionButton(false);
    // Both fighters are stopped before either gets new actions. Stopping the attacker further down
    // would be too late for anything already started on him.
    defender->StopActionAll();
    attacker->StopActionAll();

    const Blow onDefender = RollBlow(attacker, defender);
    SetHitText(defender, onDefender.damage, onDefender.critical ? kCriticalFont : kHitFont);
    defender->ActionHpEffect(static_cast<float>(onDefender.damage), false);
    defender->PhanDonEffect();
    ResetChain(defender, true);
    // Exactly one of the two branches below uses this action, and both include it, so the buttons
    // return whether the defender survives or falls.
    const auto buttonsBack = Call([this] { ShowActionButton(true); });
    if (defender->GetHeroHp() > 0.0f) {
        PlayBattleSound(defender->NameSound + "_DinhDon.wav");
        PlayBattleSound("Bazrel.mp3");
        if (defender->SpriteDef != nullptr) defender->DefActionEffect();
        SetState(defender, HeroStatePayBack);
        // The waits of 0.35 and 0.65 seconds add up to the one second the attacker waits below;
        // the buttons come back in between, before the defender is at rest.
        RunOn(defender,
              Seq({defender->getdamXuongAnimate(),
                   Both({defender->gethurtAnimate(), Knock(this, defender, CounterKnock::EdgePush)}), Wait(0.35f),
                   buttonsBack, Wait(0.65f), Call([defender] { SetState(defender, HeroStateToIdle); })}));
    } else {
        PlayBattleSound(defender->NameSound + "_Die.wav");
        SetState(defender, HeroStateBusy);
        RunOn(defender, Seq({defender->getdamXuongAnimate(),
                             Both({defender->getknocDownAnimate(), Knock(this, defender, CounterKnock::EdgeFall)}),
                             Wait(0.35f), buttonsBack, Wait(0.65f), Call([defender] { defender->Die(); })}));
    }

    // The answer is rolled even if the defender has just lost his last health, so a single trade
    // can bring down both fighters.
    const Blow onAttacker = RollBlow(defender, attacker);
    SetHitText(attacker, onAttacker.damage, kHitFont);
    attacker->ActionHpEffect(static_cast<float>(onAttacker.damage), false);
    ResetChain(attacker, true);
    // The attacker's fate depends on his own health after the answer, independently of the
    // defender's branch above.
    if (attacker->GetHeroHp() > 0.0f) {
        PlayBattleSound(attacker->NameSound + "_DinhDon.wav");
        if (attacker->SpriteDef != nullptr) attacker->DefActionEffect();
        SetState(attacker, HeroStatePayBack);
        RunOn(attacker, Seq({attacker->getdaXuongAnimate(),
                             Both({attacker->gethurtAnimate(), Knock(this, attacker, CounterKnock::EdgePush)}),
                             Wait(1.0f), Call([attacker] { SetState(attacker, HeroStateToIdle); })}));
    } else {
        PlayBattleSound(attacker->NameSound + "_Die.wav");
        SetState(attacker, HeroStateBusy);
        // Die comes last, after the knock-down and a further second, as the fighter has to stay in
        // the scene while the fall plays.
        RunOn(attacker, Seq({attacker->getdaXuongAnimate(),
                             Both({attacker->getknocDownAnimate(), Knock(this, attacker, CounterKnock::EdgeFall)}),
                             Wait(1.0f), Call([attacker] { attacker->Die(); })}));
    }
    defender->RunHitText(0.1f);
}
