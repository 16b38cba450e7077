// The defender's half of the melee combos and the knock-down of bystanders:
// blow by blow the fighter turns, loses HP, is pushed and knocked back, shows
// the spark and plays the hit sound, then gets up or dies. Each plays one
// timetable of ComboTables as one sequence on the body.

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"
#include "fighter/ComboTables.h"
#include "fighter/FighterTables.h"
#include "fighter/MeleeSequence.h"

using namespace fighter;
using engine::Vec2;

void Character::ActionDefCombo1(int variant, float damage) {
    MeleeSteps::PlayDefence(*this, melee::DefendTimetable(melee::Combo::One, variant), damage);
}
void Character::ActionDefCombo2(int variant, float damage) {
    MeleeSteps::PlayDefence(*this, melee::DefendTimetable(melee::Combo::Two, variant), damage);
}
void Character::ActionDefCombo3(int variant, float damage) {
    MeleeSteps::PlayDefence(*this, melee::DefendTimetable(melee::Combo::Three, variant), damage);
}
void Character::ActionDefSpecCombo(int variant, float damage) {
    MeleeSteps::PlayDefence(*this, melee::DefendTimetable(melee::Combo::Special, variant), damage);
}

void Character::ActionFallAttack(float damage, float hold) {
    MeleeSteps::PlayDefence(*this, melee::FallAttackTimetable(hold), damage);
}

void MeleeSteps::PlayDefence(Character& self, std::span<const melee::DefendStep> timetable, float damage) {
    self.StopActionAll();
    Character* fighter = &self;
    std::vector<melee::TimedStep> steps;
    for (const melee::DefendStep& step : timetable) {
        engine::FiniteTimeAction* action = nullptr;
        switch (step.kind) {
            case melee::DefendKind::Blow:
                action = Seq(
                    {Call([fighter, step, damage] { Blow(*fighter, step, damage); }), melee::Timed(self, step.pose)});
                break;
            case melee::DefendKind::Explosion:
                action = Call([fighter] { fighter->ShowHitZantEffect(); });
                break;
            case melee::DefendKind::End:
                action = Call([fighter] { End(*fighter); });
                break;
        }
        steps.push_back({step.at, melee::StepLength(step), action});
    }
    self.runAction(melee::Timetabled(steps));
}

// One blow of a combo, all in the frame it lands.
void MeleeSteps::Blow(Character& self, const melee::DefendStep& step, float damage) {
    const melee::Stage stage = melee::CurrentStage(self.IsWideStage);
    if (step.turn) {
        self.setHuongHero(-self.HuongHero);
        self.FlipHero();
    }
    if (step.spark && step.sparkFirst) self.FightEffectAction();
    self.ActionHpEffect(damage * step.damageScale, false);
    if (step.push) self.MoveHeroAll(-stage.ux(melee::kPushUnits), 0.0f, self.HuongHero);
    if (step.spark && !step.sparkFirst) self.FightEffectAction();

    const Vec2 at = self.getPosition();
    const melee::Move move = melee::BlowMove(stage, self.HuongHero, {at.x, at.y}, step);
    if (step.motion != melee::Motion::None) self.MoveEffectHero(step.time, move.dx, move.dy);
    if (melee::BlowLands(stage, step, move) && self.IsFly) {
        self.IsFly = false;
        if (self.SpriteShadow != nullptr) self.SpriteShadow->setVisible(true);
    }

    self.PlayVoice("_DinhDon.wav");
    if (step.explosionSound) self.PlaySound("explosion.wav", false);
    if (step.hitText && self.LbHit != nullptr) {
        self.LbHit->setString(WholeNumberText(damage * step.damageScale));
        self.LbHit->setBMFontFilePath("fonts/HitText.fnt");
        self.RunHitText(0.0f);
    }
}

// The end of a combo for the fighter that took it: the lost-HP trail
// catches up, then the fighter gets up or dies.
void MeleeSteps::End(Character& self) {
    if (self.BarLostHp != nullptr && self.BarHp != nullptr) {
        engine::ProgressTimer* trail = self.BarLostHp;
        const engine::RefPtr<engine::ProgressTimer> bar(self.BarHp);
        trail->runAction(Seq({engine::ProgressFromTo::create(0.5f, trail->getPercentage(), bar->getPercentage()),
                              Call([trail, bar] { trail->setPercentage(bar->getPercentage()); })}));
    }
    if (self.GetHeroHp() > 0.0f) {
        self.SetState(HeroState::GetUp);
    } else {
        self.Die();
    }
}
