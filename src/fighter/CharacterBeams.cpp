// The three ki techniques (charge, fire and end), the HP and ki bars, the
// damage text, the technique title and the hit sparks.

#include <algorithm>

#include "common/BossFights.h"
#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/SettingsKeys.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"
#include "fighter/FighterRules.h"
#include "fighter/FighterTables.h"

using namespace fighter;
using design_nodes::ScaleToDesign;
using engine::Vec2;

namespace {

// Clamping comes before the cast because a float outside the range of uint8_t has no defined
// conversion. An opacity of 300 becomes 255 and -5 becomes 0.
engine::FiniteTimeAction* FadeTo(float seconds, float opacity) {
    return engine::FadeTo::create(seconds, static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f)));
}

// A step only when its time is set.
engine::FiniteTimeAction* FadeToIf(float seconds, float opacity) {
    return seconds > 0.0f ? FadeTo(seconds, opacity) : nullptr;
}

// Returns null for a zero time, like FadeToIf, so one sequence can serve timetables with and
// without this step.
engine::FiniteTimeAction* WaitIf(float seconds) {
    return seconds > 0.0f ? Wait(seconds) : nullptr;
}

constexpr float kAfterFade = 0.05f;  // the over-head bar's last fade
// Runs beside the bar's percentage change, so the new opacity is reached after 0.2 s however long
// the bar takes.
constexpr float kBarOpacityFade = 0.2f;

}  // namespace

// ---------------------------------------------------------------------------
// Techniques

void Character::StartTechnique(engine::FiniteTimeAction* afterCharge) {
    // Shared opening of the three techniques: sounds, the charging pose, then the steps passed in.
    // The caller's steps carry the technique through to its end call.
    StopActionAll();
    RunOn(this, Seq({Call([this] {
                         PlaySound("aura.wav", true);
                         PlayVoice("_LuyenLuc.wav");
                     }),
                     getluyenLucAnimate(), afterCharge}));
    // Comes after StopActionAll, which hides the aura.
    ShowAura();
}

// Uses the sequence that SetInitAnimation built, so the set-up must have run first.
void Character::ActionZant1() {
    StartTechnique(getheroLuyenZant1Action());
}

void Character::ActionZant3() {
    StartTechnique(getheroLuyenZant3Action());
}

void Character::ActionZant2(const Vec2& target) {
    // Built anew for each throw because the target is known only now. The ball is raised first,
    // the charge pose plays, and the ball is sent off just before the throw pose.
    StartTechnique(Seq({Call([this] { LuyenCauZant2(); }), getheroLuyenZant2Action(),
                        Call([this, target] { Zant2Action(target); }), getheroZant2Action()}));
}

// Shows the charge ball for beams 1 and 3. The sound and the aiming points are handled even when
// there is no ball sprite.
void Character::BeamCharge(const char* voice, bool voiceAllowed) {
    PlaySound("changeBeam.wav", true);
    if (voiceAllowed) PlayVoice(voice);
    engine::Sprite* ball = SpriteCauZant;
    if (ball != nullptr) {
        ball->stopAllActions();
        ball->setVisible(true);
        RunOn(ball, Forever(getcauZant1Animate()));
        // The fade and the growth run together beside the frame loop, bringing back a ball that
        // PutAwayChargeBall left transparent and at scale zero.
        ball->runAction(Both({engine::FadeIn::create(0.1f), ScaleToDesign(0.3f, 1.2f, 1.2f)}));
    }
    // Must run before the ball is placed: the two points below would otherwise belong to an
    // earlier position or facing.
    checkCauZant();
    if (ball != nullptr) {
        ball->setPosition(PosCauZant);
        // The wait matches the 1.5 s charge pose, so the ball slides to its end point as the fire
        // sequence begins.
        ball->runAction(Seq({Wait(1.5f), engine::MoveTo::create(0.12f, PosCauZantEnd)}));
    }
}

void Character::LuyenCauZant1() {
    BeamCharge("_Zant1.wav", true);
}

// The third beam's voice belongs to the player's side only.
void Character::LuyenCauZant3() {
    BeamCharge("_Zant3.wav", !IsEnemy);
}

// Swaps the charge ball for the beam. The beam shows for one run of its animation and is then
// hidden.
void Character::BeamFire(engine::Animate* beam) {
    PlaySound("zantBay.wav", true);
    PutAwayChargeBall();
    if (SpriteZant != nullptr) {
        SpriteZant->setPosition(Ahead(650.0f, 0.0f));
        // The sign of the x scale mirrors the beam: facing -1 gives -2.15, while the height stays
        // at 2.2.
        DesignSize::Current().SetScale(SpriteZant, 2.15f * static_cast<float>(HuongHero), 2.2f);
        SpriteZant->stopAllActions();
        SpriteZant->setVisible(true);
        RunOn(SpriteZant, Seq({beam, engine::Hide::create()}));
    }
}

void Character::Zant1Action() {
    BeamFire(getskillZant1Animate());
}

void Character::Zant3Action() {
    BeamFire(getskillZant3Animate());
}

// Ends beam 1 and beam 3 alike. ToIdle lets update start the right resting loop, and the attack
// chain starts over from step 0.
void Character::Zant1EndAction() {
    HideAura();
    setheroActionState(HeroStateToIdle);
    setcomboState(0);
}

// Raises the energy ball from 80 to 200 points above the fighter and makes it pulse as it grows.
void Character::LuyenCauZant2() {
    PlaySound("changeBeam.wav", true);
    engine::Sprite* ball = SpriteCauZant;
    if (ball == nullptr) return;
    ball->stopAllActions();
    const DesignSize frame = DesignSize::Current();
    ball->setVisible(true);
    ball->setPosition(getPosition() + Vec2(0.0f, frame.ScaleY(80.0f)));
    RunOn(ball, Forever(getskillZant2Animate()));
    const Vec2 overHead = getPosition() + Vec2(0.0f, frame.ScaleY(200.0f));
    // The steps take 1.3 s in all. The scale goes 0.8, 1.0, 0.9, 1.2, 1.1 and 1.4, so each growth
    // but the last is followed by a small shrink.
    ball->runAction(Seq(
        {engine::FadeIn::create(0.05f), Both({ScaleToDesign(0.3f, 0.8f, 0.8f), engine::MoveTo::create(0.3f, overHead)}),
         ScaleToDesign(0.2f, 1.0f, 1.0f), ScaleToDesign(0.15f, 0.9f, 0.9f), ScaleToDesign(0.2f, 1.2f, 1.2f),
         ScaleToDesign(0.15f, 1.1f, 1.1f), ScaleToDesign(0.25f, 1.4f, 1.4f)}));
}

// The ball's frame loop is not stopped, so it goes on while the ball flies to the target in 0.4 s.
void Character::Zant2Action(const Vec2& target) {
    PlaySound("zantBay.wav", true);
    PlayVoice("_Zant2.wav");
    RunOn(SpriteCauZant, engine::MoveTo::create(0.4f, target));
}

// The ball vanishes at once. Scale zero and the fade prepare it for the next charge, which grows
// and fades it in from nothing.
void Character::PutAwayChargeBall() {
    if (SpriteCauZant == nullptr) return;
    SpriteCauZant->setVisible(false);
    SpriteCauZant->setScale(0.0f);
    SpriteCauZant->runAction(engine::FadeOut::create(0.05f));
}

void Character::Zant2EndAction() {
    PutAwayChargeBall();
    HideAura();
    setheroActionState(HeroStateToIdle);
    setcomboState(0);
}

// ---------------------------------------------------------------------------
// Bars and texts

void Character::ActionHpEffect(float damage, bool strong) {
    // Stopping the old runs first keeps two blows in quick succession from driving the same bar to
    // different values.
    for (engine::Node* node : HpBarGroup()) node->stopAllActions();
    hp_ = HpAfterDamage(hp_, damage);
    WriteHpText();
    const float percent = HpPercent();
    const HpBarTimetable& t = HpBarTiming(IsMoveBar, strong);
    if (IsMoveBar) {
        const Vec2 overHead = Ahead(10.0f, IsBossMode(ModeGame) ? 140.0f : 130.0f);
        // Bars that move with the fighter are gathered over its head before they fade in; boss
        // modes place them a little higher.
        for (engine::Node* node : HpBarGroup()) node->setPosition(overHead);
    }
    const auto fadeAway = [&](float hold) {
        // Gives null when the timetable keeps the bar on screen, and the sequence then ends
        // without a fade.
        return t.fadesAway ? Seq({Wait(hold), FadeTo(kAfterFade, 0.0f)}) : nullptr;
    };
    if (SpriteEmptyHp != nullptr && t.frameFadeIn > 0.0f) {
        RunOn(SpriteEmptyHp, Seq({FadeTo(t.frameFadeIn, 255.0f), fadeAway(t.frameHold)}));
    }
    if (BarHp != nullptr) {
        // Read from the bar and not from the HP, so a run cut short by this blow goes on from the
        // point it had reached.
        const float now = BarHp->getPercentage();
        engine::ProgressTimer* bar = BarHp;
        RunOn(bar, Seq({FadeToIf(t.barLeadFade, GetColorHp(now)),
                        Both({engine::ProgressFromTo::create(t.barRun, now, percent),
                              FadeTo(kBarOpacityFade, GetColorHp(percent))}),
                        Call([bar, percent] { bar->setPercentage(percent); }), fadeAway(t.barHold)}));
    }
    if (BarLostHp != nullptr) {
        // The lost-HP bar has its own wait and run time, which lets it trail behind the main bar
        // and show the size of the loss.
        const float now = BarLostHp->getPercentage();
        RunOn(BarLostHp, Seq({FadeToIf(t.lostLeadFade, 255.0f), WaitIf(t.lostWait),
                              engine::ProgressFromTo::create(t.lostRun, now, percent), fadeAway(t.lostHold)}));
    }
}

// Applies an HP change with a delayed display: hp_ is new at once, while label and bars follow
// after the delay.
void Character::ActionHpEffects(float damage, float delay) {
    hp_ = HpAfterEffect(hp_, damage, Hero.Hp);
    const float from = BarHp != nullptr ? BarHp->getPercentage() : 0.0f;
    const float to = HpPercent();
    // A gain fills the bar over 1 s; a loss, or no change, takes 0.3 s.
    const float runTime = from < to ? 1.0f : 0.3f;
    // The bars' steps read the HP when they come due: they hold the fighter.
    const engine::RefPtr<Character> self(this);
    RunOn(LbHp, Seq({Wait(delay), Call([self] { self->WriteHpText(); }), ScaleToDesign(0.1f, 1.2f, 1.15f),
                     ScaleToDesign(0.1f, 0.7f, 0.65f)}));
    RunOn(BarHp, Seq({Wait(delay), engine::ProgressFromTo::create(runTime, from, to), Call([self] {
                          // Reads the HP again when the run ends, so a change made in the meantime
                          // shows in the final percentage and opacity.
                          self->BarHp->setPercentage(self->HpPercent());
                          self->BarHp->setOpacity(static_cast<uint8_t>(self->GetColorHp(self->HpPercent())));
                      })}));
    // Follows half a second after the main bar and starts from the main bar's old percentage, not
    // from its own.
    RunOn(BarLostHp, Seq({Wait(delay + 0.5f), engine::ProgressFromTo::create(0.3f, from, to),
                          Call([self] { self->BarLostHp->setPercentage(self->HpPercent()); })}));
}

// The main ki bar starts from what it shows now, while the trailing bar starts from the value
// passed in.
void Character::RunEffectKi(float start, float target, float delay) {
    const float runTime = KiRunTime(target);
    if (BarKi != nullptr) {
        engine::ProgressTimer* bar = BarKi;
        bar->runAction(Seq({Wait(delay), engine::ProgressFromTo::create(runTime, bar->getPercentage(), target),
                            Call([bar, target] { bar->setPercentage(target); })}));
    }
    if (BarLostKi != nullptr) {
        engine::ProgressTimer* bar = BarLostKi;
        // The trailing bar sets off as the main one arrives. With a delay of 0.2 and a run time of
        // 0.5 it starts at 0.7 s and ends at 1.0 s.
        bar->runAction(Seq({Wait(delay + runTime), engine::ProgressFromTo::create(0.3f, start, target),
                            Call([bar, target] { bar->setPercentage(target); })}));
    }
}

void Character::SetHitText(const std::string& text, const char* font) {
    if (LbHit == nullptr) return;
    // A null font keeps the one the label already has.
    if (font != nullptr) LbHit->setBMFontFilePath(font);
    LbHit->setString(text);
}

// After the delay the text pops up in 0.1 s, settles and rises in 0.1 s, drifts and fades over 1
// s, then shrinks away: 1.3 s in all.
void Character::RunHitText(float delay) {
    if (LbHit == nullptr) return;
    // A new hit restarts the text from its first position instead of mixing two runs.
    LbHit->stopAllActions();
    const Vec2 start = Ahead(40.0f, 80.0f);
    const DesignSize frame = DesignSize::Current();
    LbHit->setPosition(start);
    LbHit->runAction(Seq(
        {Wait(delay), Both({FadeTo(0.1f, 255.0f), ScaleToDesign(0.1f, 1.8f, 1.8f)}),
         Both({engine::MoveTo::create(0.1f, start + Vec2(0.0f, frame.ScaleY(50.0f))), ScaleToDesign(0.1f, 1.3f, 1.3f)}),
         Both({ScaleToDesign(1.0f, 0.9f, 0.9f), FadeTo(1.0f, 0.0f),
               engine::MoveTo::create(0.8f, start + Vec2(0.0f, frame.ScaleY(100.0f)))}),
         engine::ScaleTo::create(0.1f, 0.0f, 0.0f)}));
}

// The title plate opens, the skill name shows for 1 s, and the plate folds flat as its y scale
// goes to zero.
void Character::RunTitleZant(float delay) {
    if (SpriteTitleZant == nullptr) return;
    // The steps keep their own reference, so the label stays alive until they are done; it may
    // also be null, hence the tests inside.
    const engine::RefPtr<engine::Label> title(LbHeroSkill);
    SpriteTitleZant->runAction(Seq({Wait(delay), ScaleToDesign(0.2f, 1.1f, 1.2f), Call([title] {
                                        if (title != nullptr) title->setVisible(true);
                                    }),
                                    Wait(1.0f), Call([title] {
                                        if (title != nullptr) title->setVisible(false);
                                    }),
                                    ScaleToDesign(0.1f, 1.1f, 0.0f)}));
}

// ---------------------------------------------------------------------------
// Hit sparks

void Character::ShowHitZantEffect() {
    // Played before the sprite test, so the explosion is heard even without a spark.
    PlaySound("explosion.wav", true);
    if (SpriteHit == nullptr) return;
    DesignSize::Current().SetScale(SpriteHit, 1.3f);
    SpriteHit->setPosition(getPosition() + Vec2(0.0f, DesignSize::Current().ScaleY(30.0f)));
    SpriteHit->setVisible(true);
    SpriteHit->runAction(Seq({getHiteffect1(), Wait(0.2f), engine::Hide::create()}));
}

// Silent variant with another animation. It leaves the spark at its last position instead of
// moving it to the fighter.
void Character::ShowHitZantEffect2() {
    if (SpriteHit == nullptr) return;
    SpriteHit->setVisible(true);
    DesignSize::Current().SetScale(SpriteHit, 1.3f);
    SpriteHit->runAction(Seq({getHiteffect3(), Wait(0.2f), engine::Hide::create()}));
}

// Makes the spark visible but does not hide it again, so the steps passed in must end with a Hide,
// as both callers' do.
void Character::ShowStrikeSpark(float scale, float forward, engine::FiniteTimeAction* steps) {
    if (SpriteFight == nullptr) return;
    DesignSize::Current().SetScale(SpriteFight, scale);
    SpriteFight->stopAllActions();
    SpriteFight->setVisible(true);
    SpriteFight->setPosition(Ahead(forward, 40.0f));
    SpriteFight->runAction(steps);
}

void Character::FightEffectAction() {
    // Boss modes put the spark twice as far ahead of the fighter, at 80 instead of 40.
    ShowStrikeSpark(1.0f, IsBossMode(ModeGame) ? 80.0f : 40.0f, Seq({getfightEffectAnimate(), engine::Hide::create()}));
}

void Character::PhanDonEffect() {
    // The counter spark is larger, begins its animation 0.2 s later and lingers for 0.1 s before
    // it is hidden.
    ShowStrikeSpark(1.7f, 40.0f, Seq({Wait(0.2f), getfightEffectAnimate(), Wait(0.1f), engine::Hide::create()}));
}

// Shows the guard effect without touching the body's actions, unlike DefAction, and mirrors it to
// the fighter's facing.
void Character::DefActionEffect() {
    if (SpriteDef == nullptr) return;
    SpriteDef->stopAllActions();
    SpriteDef->setVisible(true);
    DesignSize::Current().SetScale(SpriteDef, 1.1f * static_cast<float>(HuongHero), 1.1f);
    SpriteDef->setPosition(Ahead(-30.0f, 12.0f));
    SpriteDef->runAction(Seq({engine::FadeIn::create(0.05f), getdefEffectAnimate(), engine::FadeOut::create(0.05f),
                              engine::Hide::create()}));
}

void Character::IconHeroMove(const Vec2& icon, const Vec2& hpBar, const Vec2& kiBar, const Vec2& hpLabel, int slot) {
    // Slots 2 and 3 take 0.3 s longer than slots 0 and 1. For other slots nothing moves.
    float seconds = 0.0f;
    if (slot == 0 || slot == 1)
        seconds = 0.8f;
    else if (slot == 2 || slot == 3)
        seconds = 1.1f;
    else
        return;
    // An empty frame and the two bars over it share one target point, so they stay stacked when
    // they arrive.
    const std::pair<engine::Node*, Vec2> moves[] = {
        {SpriteAvatar, icon},   {SpriteEmptyHp, hpBar}, {BarLostHp, hpBar}, {BarHp, hpBar},
        {SpriteEmptyKi, kiBar}, {BarLostKi, kiBar},     {BarKi, kiBar},     {LbHp, hpLabel},
    };
    for (const auto& [node, point] : moves) RunOn(node, engine::MoveTo::create(seconds, point));
}
