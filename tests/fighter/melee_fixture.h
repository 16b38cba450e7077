#pragma once

// Two fighters on a battle layer, with every companion node beside them as
// the battle screens add them, and a clock that steps whole frames.

#include <gtest/gtest.h>

#include <utility>

#include "engine/Action.h"
#include "engine/Animation.h"
#include "fighter/Character.h"
#include "fighter/ComboTables.h"
#include "fighter/FighterTables.h"
#include "fighter/FighterTest.h"
#include "support/EngineTest.h"

namespace melee::test {

constexpr float kFrame = engine::test::EngineTest::kFrameTime;
constexpr float kHp = 2000.0f;
constexpr float kDamage = 100.0f;

class MeleeFightTest : public FighterTest {
  protected:
    using FighterTest::FighterTest;

    void SetUp() override {
        FighterTest::SetUp();
        attacker_ = MakeFighter({400, 150}, 1);
        defender_ = MakeFighter({600, 150}, -1);
        step();  // the fighters enter the scene
        now_ = 0.0f;
    }

    // A fresh scene with two new fighters, for the cases of a table.
    void Restart() {
        TearDown();
        SetUp();
    }

    // A fighter of the player's side standing idle on the battle layer with
    // every companion node beside it.
    Character* MakeFighter(const engine::Vec2& at, int facing) {
        Character* fighter = Place(Character::createCharacter(Record("Tavik", kHp), "Class1", at, false));
        EXPECT_NE(fighter, nullptr);
        fighter->setheroActionState(HeroStateIdle);
        if (facing < 0) {
            fighter->setHuongHero(-1);
            fighter->FlipHero();
        }
        return fighter;
    }

    // The custom hero in a shirt and trousers but no hair piece, at the
    // attacker's place.
    Character* MakeCustomAttacker() {
        SeedDatabase();
        Database* db = Database::sharedDB();
        EXPECT_TRUE(db->OpenDBWithFileName("db.db"));
        EXPECT_TRUE(db->Execute("UPDATE DataEditHero SET Shirt = ? WHERE ID = ?", {"AoB", 1}));
        db->CloseDB();
        attacker_->removeFromParent();
        attacker_ = Place(Character::createCharacter(Record("Hero", kHp), "Class1", {400, 150}, false));
        EXPECT_NE(attacker_, nullptr);
        attacker_->setheroActionState(HeroStateIdle);
        step();
        now_ = 0.0f;
        return attacker_;
    }

    // The attacker's x after the first and the second blink of the special
    // combo's second timetable, started from x with the facing given.
    std::pair<float, float> FirstTwoSpecialBlinks(float x, int facing, float targetX) {
        attacker_->setPositionX(x);
        if (attacker_->HuongHero != facing) {
            attacker_->setHuongHero(facing);
            attacker_->FlipHero();
        }
        attacker_->ActionSpecCombo(1, targetX);
        now_ = 0.0f;
        RunUntil(0.30f + kFrame);
        const float first = attacker_->getPositionX();
        RunUntil(0.70f + kFrame);
        return {first, attacker_->getPositionX()};
    }

    // Steps whole frames until the clock reaches t (seconds since the call).
    void RunUntil(float t) {
        while (now_ + kFrame / 2.0f < t) {
            step();
            now_ += kFrame;
        }
    }

    // The attacker's half of a combo against a target at targetX.
    static void Attack(Character* fighter, melee::Combo combo, int variant, float targetX) {
        switch (combo) {
            case melee::Combo::One:
                return fighter->ActionCombo1(variant, targetX);
            case melee::Combo::Two:
                return fighter->ActionCombo2(variant, targetX);
            case melee::Combo::Three:
                return fighter->ActionCombo3(variant, targetX);
            case melee::Combo::Special:
                return fighter->ActionSpecCombo(variant, targetX);
        }
    }

    // The defender's half of a combo.
    static void Defend(Character* fighter, melee::Combo combo, int variant, float damage) {
        switch (combo) {
            case melee::Combo::One:
                return fighter->ActionDefCombo1(variant, damage);
            case melee::Combo::Two:
                return fighter->ActionDefCombo2(variant, damage);
            case melee::Combo::Three:
                return fighter->ActionDefCombo3(variant, damage);
            case melee::Combo::Special:
                return fighter->ActionDefSpecCombo(variant, damage);
        }
    }

    // Both halves in the same frame, as the battle starts them; the clock
    // starts again from the call.
    void StartCombo(melee::Combo combo, int variant, float damage = kDamage) {
        Attack(attacker_, combo, variant, defender_->getPositionX());
        Defend(defender_, combo, variant, damage);
        now_ = 0.0f;
    }

    Character* attacker_ = nullptr;
    Character* defender_ = nullptr;
    float now_ = 0.0f;
};

}  // namespace melee::test
