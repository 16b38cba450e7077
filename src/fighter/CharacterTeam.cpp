// The team battle's scripted melee: the attack run with its six strikes and
// finisher, and the throw of a fighter struck by a counter-attack, who gets
// up or stays down, and reappears at home. The team battle times its own hit
// callbacks against these sequences and lowers HP itself.

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Random.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"
#include "fighter/ComboTables.h"
#include "fighter/MeleeSequence.h"

using namespace fighter;
using engine::Vec2;
using melee::Wait;

namespace {

// Plays team-battle attacks and throws as separate sequences started together on the body, the
// overlays, the shadow and, for a finisher, an effect or ball sprite. No sequence waits for
// another; they stay in step only because their times are matched by hand, so a change to one
// usually needs the same change in the others. An attack runs to a strike point, which the
// finisher or ball also starts from, and then goes home. Both kinds of throw leave the shadow and
// overlays to ThrowParts.
Vec2 ToVec(melee::Point p) {
    return {p.x, p.y};
}
melee::Point ToPoint(const Vec2& v) {
    return {v.x, v.y};
}

}  // namespace

void Character::ActtackActions(const Vec2& target, const Vec2& home) {
    const melee::Stage stage = melee::CurrentStage(IsWideStage);
    const Vec2 q = ToVec(melee::TeamStrikePoint(stage, HuongHero, ToPoint(target)));
    // Has to come before the run animation and the sequences below, which it would otherwise stop
    // as well.
    StopActionAll();
    RunOn(this, getrunHeroAnimate());

    // The random number and the fighter's three finisher flags together settle the strikes and the
    // finisher.
    const melee::TeamStrikes set =
        melee::TeamAttackStrikes(engine::random(0, 2), HasFinishAction1, HasFinishAction2, HasFinishAction3);
    engine::Vector<engine::FiniteTimeAction*> run;
    run.pushBack(engine::MoveTo::create(melee::kTeamRunTime, q));
    for (size_t i = 0; i < set.strikes.size(); ++i) {
        // Gaps lie between strikes only, so six strikes have five gaps.
        if (i > 0) run.pushBack(Wait(melee::kTeamStrikeGap));
        run.pushBack(melee::Timed(*this, set.strikes[i]));
    }
    run.pushBack(Wait(0.3f));
    // The idle pose starts as the fade begins. The move home comes after the fade, while the body
    // is transparent, so no jump is seen.
    run.pushBack(Both({melee::Timed(*this, melee::Anim::Idle), engine::FadeOut::create(0.3f)}));
    run.pushBack(engine::Place::create(home));
    run.pushBack(engine::FadeIn::create(0.2f));
    run.pushBack(Call([this] { IdleActions(); }));
    runAction(engine::Sequence::create(run));

    // The body's sequence is already running, so the finisher's delays count from the same start
    // as the run.
    switch (set.finisher) {
        case melee::Finisher::Effect1:
        case melee::Finisher::Effect2:
            MeleeSteps::Finisher(*this, set.finisher, q, target);
            break;
        case melee::Finisher::KiBall:
            MeleeSteps::KiBall(*this, q);
            break;
        case melee::Finisher::None:
            break;
    }

    // The overlays do not play the strikes; a fixed wait of 2.255 s stands in for them. If the
    // strikes, their gap or the pause after them change in length, this wait and the shadow's 2.3
    // s below must be changed too.
    for (engine::Sprite* overlay : Overlays()) {
        overlay->runAction(
            Seq({engine::MoveTo::create(melee::kTeamRunTime, q), Wait(2.255f), engine::FadeOut::create(0.3f),
                 Wait(0.23f), engine::Place::create(home), engine::FadeIn::create(0.2f)}));
    }
    RunOn(SpriteShadow, Seq({engine::MoveTo::create(melee::kTeamRunTime, q), Wait(2.3f), engine::FadeOut::create(0.3f),
                             engine::Place::create(home), engine::FadeIn::create(0.3f)}));
}

void MeleeSteps::Finisher(Character& self, melee::Finisher finisher, const Vec2& strikePoint, const Vec2& target) {
    // Null when set-up loaded no finisher effect.
    if (self.SpriteFinish == nullptr) return;
    const melee::Stage stage = melee::CurrentStage(self.IsWideStage);
    // The effect starts relative to the strike point but ends relative to the target, so its path
    // varies with the distance between them.
    const Vec2 start = ToVec(melee::FinisherStart(stage, self.HuongHero, ToPoint(strikePoint), finisher));
    const Vec2 end = ToVec(melee::FinisherEnd(stage, self.HuongHero, ToPoint(target), finisher));
    engine::Animate* effect =
        finisher == melee::Finisher::Effect1 ? self.getfinishAction1Animate() : self.getfinishAction2Animate();
    self.SpriteFinish->stopAllActions();
    self.SpriteFinish->setVisible(true);
    self.SpriteFinish->setPosition(start);
    // The sprite is visible from the start but transparent until 2.25 s. The short fade after Hide
    // sets its opacity back to zero, so that the next finisher can fade in again.
    self.SpriteFinish->runAction(
        Seq({Wait(2.25f), Both({engine::MoveTo::create(0.2f, end), engine::FadeIn::create(0.1f), effect}),
             engine::Hide::create(), engine::FadeOut::create(0.01f)}));
}

void MeleeSteps::KiBall(Character& self, const Vec2& strikePoint) {
    const engine::RefPtr<Character> fighter(&self);  // held by the ball's flight
    if (self.SpriteZantNho == nullptr) return;
    const melee::Stage stage = melee::CurrentStage(self.IsWideStage);
    const melee::Point b = melee::TeamBallStart(stage, self.HuongHero, ToPoint(strikePoint));
    // The end is measured from the ball's own start, not from the fighter.
    const Vec2 end = ToVec(melee::TeamBallEnd(stage, self.HuongHero, b));
    const float f = static_cast<float>(self.HuongHero);
    // Only the horizontal scale carries the facing sign, which mirrors the ball for a fighter
    // facing left.
    const auto facingScale = [&](float s) { return engine::ScaleTo::create(0.12f, stage.ux(s) * f, stage.uy(s)); };

    engine::Vector<engine::FiniteTimeAction*> flight;
    // Counted from the start of the attack: seven pulses of 0.12 s end at 1.25 + 0.84 = 2.09 s,
    // the fade-in and last swell take until 2.21 s, and the ball flies until 2.71 s. The explosion
    // comes 0.1 s into the flight, at 2.31 s.
    flight.pushBack(Wait(1.25f));
    for (float s : {0.9f, 1.2f, 0.9f, 1.2f, 0.9f, 1.2f, 0.9f}) flight.pushBack(facingScale(s));
    flight.pushBack(Both({engine::FadeIn::create(0.01f), engine::Show::create()}));
    flight.pushBack(engine::ScaleTo::create(0.11f, stage.ux(1.2f) * f, stage.uy(1.2f)));
    flight.pushBack(
        Both({engine::MoveTo::create(0.5f, end), Seq({Wait(0.1f), Call([fighter] { Explosion(*fighter); })})}));
    flight.pushBack(engine::Hide::create());

    self.SpriteZantNho->stopAllActions();
    self.SpriteZantNho->setOpacity(0);
    self.SpriteZantNho->setPosition(ToVec(b));
    // The ball's animation waits the same 1.25 s, so it begins with the first pulse.
    self.SpriteZantNho->runAction(Both({Seq({Wait(1.25f), self.getzantNho()}), engine::Sequence::create(flight)}));
}

void MeleeSteps::Explosion(Character& self) {
    self.PlaySound("zantBay.wav", true);
    if (self.SpriteHit == nullptr) return;
    const melee::Stage stage = melee::CurrentStage(self.IsWideStage);
    self.SpriteHit->setScale(stage.ux(1.0f), stage.uy(1.0f));
    // Uses the fighter's position at the moment of the explosion, not the strike point that was
    // passed to KiBall.
    self.SpriteHit->setPosition(ToVec(melee::TeamExplosionPoint(stage, self.HuongHero, ToPoint(self.getPosition()))));
    self.SpriteHit->setVisible(true);
    self.SpriteHit->runAction(Seq({self.getHiteffect2(), Wait(0.2f), engine::Hide::create()}));
}

void Character::HitAction(const Vec2& landing, const Vec2& home) {
    // The fall begins after 0.1 s, the same delay that ThrowParts gives the shadow and overlays.
    runAction(Seq({Wait(0.1f), Call([this] { PlayVoice("_DinhDon.wav"); }),
                   Both({engine::MoveTo::create(0.15f, landing), melee::Timed(*this, melee::Anim::KnockDown)}),
                   Wait(0.5f), melee::Timed(*this, melee::Anim::GetUp), engine::FadeOut::create(0.3f),
                   engine::Place::create(home), engine::FadeIn::create(0.2f), Call([this] { IdleActions(); })}));
    // The 1.21 s cover what the body spends on the rest of the knock-down, the 0.5 s pause and
    // getting up.
    MeleeSteps::ThrowParts(*this, landing, home, 1.21f);
}

void Character::DieAction(const Vec2& landing, const Vec2& home) {
    // The cry sounds at once, ahead of the 0.1 s delay, whereas HitAction plays its voice after
    // that delay.
    PlayVoice("_Die.wav");
    // The fighter keeps its last knock-down frame and lies at home.
    runAction(
        Seq({Wait(0.1f), Both({engine::MoveTo::create(0.15f, landing), melee::Timed(*this, melee::Anim::KnockDown)}),
             Wait(0.89f), engine::FadeOut::create(0.3f), engine::Place::create(home), engine::FadeIn::create(0.2f)}));
    MeleeSteps::ThrowParts(*this, landing, home, 1.212f);
}

// The shadow and the overlays follow a thrown fighter to the landing point
// and back home.
void MeleeSteps::ThrowParts(Character& self, const Vec2& landing, const Vec2& home, float shadowWait) {
    const melee::Stage stage = melee::CurrentStage(self.IsWideStage);
    // The shadow lands 14 stage units further along the facing direction than the body and
    // overlays.
    const Vec2 shadowLanding = ToVec(melee::Forward(stage, self.HuongHero, ToPoint(landing), 14.0f));
    // Builds a new sequence at each call, because one action cannot run on several sprites. With a
    // wait of 1.212 s the fade starts at 0.1 + 0.15 + 1.212 = 1.462 s, and the part is back at
    // home, fully shown, at 1.962 s.
    const auto path = [&](const Vec2& to, float wait) {
        return Seq({Wait(0.1f), engine::MoveTo::create(0.15f, to), Wait(wait), engine::FadeOut::create(0.3f),
                    engine::Place::create(home), engine::FadeIn::create(0.2f)});
    };
    RunOn(self.SpriteShadow, path(shadowLanding, shadowWait));
    for (engine::Sprite* overlay : self.Overlays()) overlay->runAction(path(landing, 1.212f));
}
