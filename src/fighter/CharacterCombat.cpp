// The attacker's half of the melee combos: the strikes, vanishes and blinks
// of combos 1 to 3 and of the special combo with its finishing blast, and
// the blink dash of the enemy logic. Each plays one timetable of
// ComboTables as one sequence on the body; the defender's half
// (CharacterDefence.cpp) meets it at the instants of its own timetable.

#include "engine/Action.h"
#include "engine/Animation.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"
#include "fighter/ComboTables.h"
#include "fighter/MeleeSequence.h"

using namespace fighter;
using engine::Vec2;
using melee::Wait;

// Turns the rows of an attack timetable into engine actions, each paired with its start time and
// length, and runs them on the fighter as one action. Work that depends on where the fighter
// stands or faces is wrapped in a Call, so it is worked out when the step is reached and not when
// the combo is built. A vanish and the jump after it share the flash sprite and the overlays:
// Vanish shows the flash and fades the overlays out, Reappear undoes both and may turn the
// fighter. The blink dash uses the same pair.
void Character::ActionCombo1(int variant, float targetX) {
    MeleeSteps::PlayAttack(*this, melee::Combo::One, variant, targetX);
}
void Character::ActionCombo2(int variant, float targetX) {
    MeleeSteps::PlayAttack(*this, melee::Combo::Two, variant, targetX);
}
void Character::ActionCombo3(int variant, float targetX) {
    MeleeSteps::PlayAttack(*this, melee::Combo::Three, variant, targetX);
}
void Character::ActionSpecCombo(int variant, float targetX) {
    MeleeSteps::PlayAttack(*this, melee::Combo::Special, variant, targetX);
}

void MeleeSteps::PlayAttack(Character& self, melee::Combo combo, int variant, float targetX) {
    // Whatever the fighter was doing is dropped first, so the new timetable starts from time zero
    // on its own. targetX is copied into the steps: later glides and blinks aim at that x even if
    // the target has moved since.
    self.StopActionAll();
    std::vector<melee::TimedStep> steps;
    for (const melee::AttackStep& step : melee::AttackTimetable(combo, variant)) {
        steps.push_back({step.at, melee::StepLength(step), AttackStep(self, step, targetX)});
    }
    self.runAction(melee::Timetabled(steps));
}

engine::FiniteTimeAction* MeleeSteps::AttackStep(Character& self, const melee::AttackStep& step, float targetX) {
    Character* fighter = &self;
    switch (step.kind) {
        case melee::AttackKind::Play: {
            // A closing step returns here, so its glide and blast fields are not looked at. The
            // state changes as the idle animation starts, not after it.
            if (step.closing) {
                return Both({self.getidleAnimate(), Call([fighter] { fighter->SetState(HeroState::ToIdle); })});
            }
            // Stays null for a plain pose. A glide takes precedence: a step with both a glide and
            // a blast only glides.
            engine::FiniteTimeAction* beside = nullptr;
            if (step.glide.units > 0.0f) {
                // The glide is copied because the lambda runs long after the reference to the step
                // has gone.
                const melee::Glide glide = step.glide;
                beside = Call([fighter, glide, targetX] {
                    const melee::Stage stage = melee::CurrentStage(fighter->IsWideStage);
                    const float ahead = stage.ux(glide.units) * static_cast<float>(fighter->HuongHero);
                    // MoveEffectHero takes a distance, not a destination. With the fighter at 300,
                    // the target at 500, facing 1 and 40 ahead, a glide past the target moves 500
                    // + 40 - 300 = 240 and ends at 540. Facing -1 with the target at 100, it moves
                    // 100 - 40 - 300 = -240 and ends at 60.
                    const float dx = glide.pastTarget ? targetX + ahead - fighter->getPositionX() : ahead;
                    fighter->MoveEffectHero(glide.time, dx, 0.0f);
                });
            } else if (step.blast) {
                beside = Call([fighter] { FinishingBlast(*fighter); });
            }
            return Both({beside, melee::Timed(self, step.anim)});
        }
        case melee::AttackKind::Vanish: {
            const float overlayFade = step.overlayFade;
            return Both({engine::FadeOut::create(step.bodyFade),
                         Call([fighter, overlayFade] { Vanish(*fighter, overlayFade); })});
        }
        case melee::AttackKind::Blink:
        case melee::AttackKind::Shift: {
            const melee::AttackStep jump = step;
            // Measuring, moving, turning and placing the ball happen in one call, and the body
            // fades in only after it, so the jump itself is not seen.
            return Seq({Call([fighter, jump, targetX] {
                            const melee::Stage stage = melee::CurrentStage(fighter->IsWideStage);
                            const float x = fighter->getPositionX();
                            const bool blink = jump.kind == melee::AttackKind::Blink;
                            // Both branches use the direction held before the turn, because
                            // Reappear flips it only afterwards. A shift ignores targetX and goes
                            // a fixed distance forward.
                            const float newX =
                                blink ? melee::BlinkX(stage, fighter->HuongHero, x, targetX, jump.blink)
                                      : x + stage.ux(melee::kShiftUnits) * static_cast<float>(fighter->HuongHero);
                            fighter->MoveHeroAll(newX - x, 0.0f, 1);
                            Reappear(*fighter, jump.overlayFade, jump.flashHold, blink);
                            // Comes last because the ball's place depends on the facing, which
                            // Reappear may just have reversed.
                            if (jump.placeBall) PlaceBall(*fighter);
                        }),
                        engine::FadeIn::create(step.bodyFade)});
        }
    }
    return nullptr;
}

void MeleeSteps::Vanish(Character& self, float overlayFade) {
    // Overlays fade even when there is no flash sprite to show.
    melee::FadeEach(self.Overlays(), false, overlayFade);
    if (self.SpriteFlash == nullptr) return;
    self.SpriteFlash->setPosition(self.getPosition());
    self.SpriteFlash->setVisible(true);
    self.SpriteFlash->runAction(engine::FadeIn::create(0.05f));
}

// The flash stays for flashHold seconds, fades and hides itself, without holding up the caller.
// With turn set, the stored direction is negated, so two turning jumps in a row leave the fighter
// facing as before.
void MeleeSteps::Reappear(Character& self, float overlayFade, float flashHold, bool turn) {
    melee::FadeEach(self.Overlays(), true, overlayFade);
    RunOn(self.SpriteFlash, Seq({Wait(flashHold), engine::FadeOut::create(0.05f), engine::Hide::create()}));
    if (turn) {
        self.setHuongHero(-self.HuongHero);
        self.FlipHero();
    }
}

void MeleeSteps::PlaceBall(Character& self) {
    if (self.SpriteZantNho == nullptr) return;
    const Vec2 body = self.getPosition();
    const melee::Point ball = melee::BallStart(melee::CurrentStage(self.IsWideStage), self.HuongHero, {body.x, body.y});
    self.SpriteZantNho->setPosition(Vec2(ball.x, ball.y));
}

// The one-hand blast that ends the special combo: the aura flares, the small
// ki ball pulses in front of the fighter and then flies 1000 units ahead.
void MeleeSteps::FinishingBlast(Character& self) {
    self.PlaySound("aura.wav", true);
    self.PlayVoice("_LuyenLuc.wav");
    self.ShowAura();
    engine::Sprite* ball = self.SpriteZantNho;
    if (ball == nullptr) return;

    const melee::Stage stage = melee::CurrentStage(self.IsWideStage);
    // The flight is measured from where the ball stands, which PlaceBall set in an earlier jump
    // step, not from the body.
    const Vec2 start = ball->getPosition();
    const melee::Point end = melee::BallEnd(stage, self.HuongHero, {start.x, start.y});
    // The sign mirrors the ball for a fighter facing left, so every pulse has to carry it. With a
    // unit of 0.5 and facing -1, the pulses alternate between -0.5 and -0.75 across, and 0.5 and
    // 0.75 upwards.
    const float sx = stage.ux(1.0f) * static_cast<float>(self.HuongHero);
    const float sy = stage.uy(1.0f);

    engine::Vector<engine::FiniteTimeAction*> flight;
    for (int pulse = 0; pulse < melee::kBallPulses; ++pulse) {
        const float k = pulse % 2 == 0 ? 1.0f : 1.5f;
        flight.pushBack(engine::ScaleTo::create(melee::kBallPulseTime, sx * k, sy * k));
    }
    const engine::RefPtr<Character> fighter(&self);  // the ball's flight outlives no fighter
    // The aura goes out after the last pulse, just as the ball sets off.
    flight.pushBack(Call([fighter] { fighter->HideAura(); }));
    flight.pushBack(engine::MoveTo::create(melee::kBallFlightTime, Vec2(end.x, end.y)));
    flight.pushBack(engine::Hide::create());

    // A ball still flying from an earlier blast starts over from here.
    ball->stopAllActions();
    // The previous flight ended with Hide, so the ball has to be shown again.
    ball->setVisible(true);
    ball->runAction(Both({self.getzantNho(), engine::Sequence::create(flight)}));
}

// ---------------------------------------------------------------------------
// Blink dash

void Character::ActionAttackRun(const Vec2& point) {
    // The fighter fades for 0.05 s, waits another 0.05 s, jumps, and fades in over 0.1 s. The
    // target point is fixed at the call, while the fighter's own position is read at the jump.
    StopActionAll();
    Character* fighter = this;
    runAction(Seq({Both({engine::FadeOut::create(0.05f), Call([fighter] { MeleeSteps::Vanish(*fighter, 0.05f); })}),
                   Wait(0.05f), Call([fighter, point] {
                       const Vec2 own = fighter->getPosition();
                       const melee::Dash dash =
                           melee::DashBlink(melee::CurrentStage(fighter->IsWideStage), fighter->HuongHero,
                                            {own.x, own.y}, {point.x, point.y});
                       // Keep leaves both the flying flag and the shadow alone. TakeOff sets the
                       // flag and hides the shadow; any other change clears the flag and shows it.
                       if (dash.fly != melee::FlyChange::Keep) {
                           fighter->IsFly = dash.fly == melee::FlyChange::TakeOff;
                           if (fighter->SpriteShadow != nullptr) fighter->SpriteShadow->setVisible(!fighter->IsFly);
                       }
                       fighter->MoveHeroAll(dash.dx, dash.dy, 1);
                       MeleeSteps::Reappear(*fighter, 0.05f, 0.1f, true);
                   }),
                   engine::FadeIn::create(0.1f)}));
}
