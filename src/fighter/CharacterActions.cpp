// The fighter's per-frame step, its moves inside the play area and its
// state actions (loops, scripted moves, charging, hit reactions, deaths and
// one step of the basic attack chain).

#include <algorithm>

#include "common/BossFights.h"
#include "common/DesignSize.h"
#include "common/SettingsKeys.h"
#include "engine/ProgressTimer.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"
#include "fighter/FighterRules.h"
#include "fighter/FighterTables.h"

using namespace fighter;
using engine::Vec2;

namespace {

// The play area in points: the bounds leave out the visible origin.
struct PlayArea {
    // Both side bounds come from one margin, so the area is centred across the visible width. The
    // bottom and top margins are separate values.
    float left;
    float right;
    float bottom;
    float top;
};

// The bounds are worked out afresh on each call from the current design size, so callers take one
// copy and use it for the whole step.
PlayArea CurrentPlayArea() {
    const DesignSize frame = DesignSize::Current();
    const float side = frame.ScaleX(kPlayAreaSide);
    return {side, frame.visible.width - side, frame.ScaleY(kPlayAreaBottom),
            frame.visible.height - frame.ScaleY(kPlayAreaTop)};
}

// A request that turns a running fighter around.
bool TurnsRunner(HeroState direction, HeroState state) {
    // A vertical state belongs to both groups, so a fighter running straight up or down is turned
    // by a left or a right request. A fighter running left is turned by a right request.
    const bool wasLeftOrVertical = IsLeftMove(state) || IsVerticalMove(state);
    const bool wasRightOrVertical = IsRightMove(state) || IsVerticalMove(state);
    return (IsRightMove(direction) && wasLeftOrVertical) || (IsLeftMove(direction) && wasRightOrVertical);
}

// The flash of swaps, take-offs and landings: it shows at the body and
// later fades away.
void FlashIn(engine::Sprite* flash, const Vec2& at) {
    if (flash == nullptr) return;
    flash->setPosition(at);
    flash->setVisible(true);
    flash->runAction(engine::FadeIn::create(0.05f));
}

// The flash holds for 0.15 s, fades for 0.05 s and is then hidden, 0.2 s in all. Hiding it last
// means FlashIn has to make it visible again.
void FlashOut(engine::Sprite* flash) {
    RunOn(flash, Seq({Wait(0.15f), engine::FadeOut::create(0.05f), engine::Hide::create()}));
}

constexpr float kShadowDrop = 5.0f;  // the shadow rests this far under the body
// Added to the fighter's y, after scaling, when ShowAura places the aura.
constexpr float kAuraRise = 50.0f;
// Fly adds this height on take-off and subtracts it on landing, so a round trip ends at the
// starting height.
constexpr float kFlightHeight = 220.0f;
// SwapHero sets the shadow this far down instead of kShadowDrop; the next Displace puts it back at
// the usual 5 points.
constexpr float kSwapShadowDrop = 10.0f;

}  // namespace

// ---------------------------------------------------------------------------
// Per-frame step

void Character::update(float dt) {
    // The state is read once and one branch acts on it, so a state set below takes effect on the
    // next frame: ToIdle starts a loop and becomes Idle a frame later.
    const HeroState state = State();
    // HP below zero goes straight to Dead without the blink of Die. HP of exactly zero falls
    // through to the next test, which plays Die from the idle or get-up step.
    if (GetHeroHp() < 0.0f && state != HeroState::Dead) {
        SetState(HeroState::Dead);
    } else if (GetHeroHp() <= 0.0f && (state == HeroState::GetUp || state == HeroState::ToIdle)) {
        // A sequence whose death step was cancelled (a later blow, a resume)
        // ends in the idle or get-up step: a fighter without HP dies then, so
        // a battle always ends.
        SetState(HeroState::Busy);
        Die();
    } else if (state == HeroState::GetUp) {
        // Busy has to replace GetUp before the sequence starts. Otherwise the next frame would
        // enter this branch again and restart the 1 s wait, and the fighter would not get up.
        SetState(HeroState::Busy);
        stopAllActions();
        RunOn(this, Seq({Wait(1.0f), getgetupAnimate(), Call([this] { SetState(HeroState::ToIdle); })}));
    } else if (state == HeroState::ToIdle) {
        // A flying fighter rests in the bayLen loop with its shadow hidden; on the ground
        // IdleActions supplies the loop.
        if (IsFly) {
            stopAllActions();
            RunOn(this, Forever(getbayLenAnimate()));
            if (SpriteShadow != nullptr) SpriteShadow->setVisible(false);
            HideAura();
        } else {
            IdleActions();
        }
        // Leaving ToIdle here means the loop is started once and not restarted on each frame.
        SetState(HeroState::Idle);
    } else if (IsMoveState(state)) {
        if (IsWideStage && IsVerticalMove(state)) {
            // Up takes off, down lands; both only once.
            if (state == HeroState::MoveUp && !IsFly) Fly(true);
            // Fly sets the state to FlyChange at once but flips IsFly later, in its arrive step,
            // so both tests here compare the request with the last finished change.
            if (state == HeroState::MoveDown && IsFly) Fly(false);
        } else {
            SetScaleEditHero();
            if (IsWideStage) {
                // On the wide stage a sideways step is one unit forward and HuongHero gives its
                // sign. No bounds are tested on this path.
                MoveHero(1, 0);
            } else {
                BoundedMove(static_cast<int>(state));
            }
        }
    } else if (state == HeroState::ChargeKi && BarKi != nullptr) {
        // One fixed step is added per frame; dt plays no part in the charge.
        BarKi->setPercentage(KiAfterChange(BarKi->getPercentage(), kKiChargeStep));
    }

    // The timer counts down only from values above 0 and up to 2 s; a larger value stays as it is
    // and leaves the combo alone. Starting at 0.5 with dt 0.1, it runs out after about five frames
    // and the chain returns to step 0.
    if (EndComboTime > 0.0f && EndComboTime <= 2.0f) {
        EndComboTime -= dt;
        if (EndComboTime <= 0.0f) comboState = 0;
    }
}

// Makes one step for a move state. The table names which bounds to test on each axis; if they all
// hold, MoveHero does the step, and if one fails the fighter is put on that bound.
void Character::BoundedMove(int state) {
    const MoveStep& step = MoveStepFor(state);
    const PlayArea area = CurrentPlayArea();
    // The facing is already in sx, so both x tests add it. sy carries no direction, so the top
    // test adds it and the bottom test subtracts it.
    const float sx = MoveX * IsRun * static_cast<float>(HuongHero);
    const float sy = MoveY * IsRun;
    const Vec2 here = getPosition();
    Vec2 target = here;
    bool inBounds = true;
    // Writes the stepped value or the bound, and one failure clears inBounds for good. With
    // area.right 900, here.x 895 and sx 10, the step would reach 905, so x becomes 900 and the
    // step counts as out of bounds.
    const auto test = [&](float& coordinate, float stepped, float bound, bool ok) {
        coordinate = ok ? stepped : bound;
        inBounds = inBounds && ok;
    };
    switch (step.xTest) {
        case AxisTest::Right:
            test(target.x, here.x + sx, area.right, area.right >= here.x + sx);
            break;
        case AxisTest::Left:
            test(target.x, here.x + sx, area.left, area.left <= here.x + sx);
            break;
        // An axis without a test keeps its present coordinate in target, so a blocked move does
        // not shift the fighter along it.
        default:
            break;
    }
    switch (step.yTest) {
        case AxisTest::Top:
            test(target.y, here.y + sy, area.top, area.top >= here.y + sy);
            break;
        case AxisTest::Bottom:
            test(target.y, here.y - sy, area.bottom, area.bottom <= here.y - sy);
            break;
        default:
            break;
    }
    if (inBounds) {
        // MoveHero works out the step again from the same speeds and the table's dx and dy, so
        // target is not used when the step fits.
        MoveHero(step.dx, step.dy);
        return;
    }
    // Placed on the bound instead; the HP bars stay where they are.
    setPosition(target);
    if (SpriteShadow != nullptr)
        SpriteShadow->setPosition(target - Vec2(0.0f, DesignSize::Current().ScaleY(kShadowDrop)));
    // The overlays take the body's exact position here, where Displace shifts them by an offset.
    for (engine::Sprite* overlay : Overlays()) overlay->setPosition(target);
}

// ---------------------------------------------------------------------------
// Movement

void Character::Displace(const Vec2& offset) {
    // The body moves first because the shadow is placed from its new position. Overlays and bars
    // are shifted by the offset instead, which keeps whatever distance they had from the body.
    setPosition(getPosition() + offset);
    if (SpriteShadow != nullptr)
        SpriteShadow->setPosition(getPosition() - Vec2(0.0f, DesignSize::Current().ScaleY(kShadowDrop)));
    for (engine::Sprite* overlay : Overlays()) overlay->setPosition(overlay->getPosition() + offset);
    // Bars travel with the fighter only when IsMoveBar is set; otherwise they stay where they are
    // on the screen.
    if (IsMoveBar) {
        for (engine::Node* bar : HpBarGroup()) bar->setPosition(bar->getPosition() + offset);
    }
}

// dx and dy are multipliers, and a positive dx means forward. With MoveX 5, IsRun 2, HuongHero -1
// and dx 1 the fighter moves by -10, to the left.
void Character::MoveHero(int dx, int dy) {
    const float sx = MoveX * IsRun * static_cast<float>(HuongHero);
    const float sy = MoveY * IsRun;
    Displace(Vec2(sx * static_cast<float>(dx), sy * static_cast<float>(dy)));
}

void Character::MoveHeroAll(float dx, float dy, int sign) {
    // The sign applies to dx alone; dy is taken as given, which is how Fly passes a negative
    // height to land.
    Displace(Vec2(static_cast<float>(sign) * dx, dy));
}

void Character::MoveEffectHero(float duration, float dx, float dy) {
    // Each part gets its own MoveTo, aimed at its position at the time of the call plus the same
    // offset, so the parts stay in formation. Running actions are not stopped.
    std::vector<engine::Node*> parts = {this};
    for (engine::Sprite* overlay : Overlays()) parts.push_back(overlay);
    if (SpriteShadow != nullptr) parts.push_back(SpriteShadow);
    if (IsMoveBar) {
        for (engine::Node* bar : HpBarGroup()) parts.push_back(bar);
    }
    for (engine::Node* part : parts) {
        part->runAction(engine::MoveTo::create(duration, part->getPosition() + Vec2(dx, dy)));
    }
}

// Turns a requested direction into the state that update will act on. On the wide stage or
// strictly inside the area the request is used directly; on or past a bound, EdgeDirection chooses
// the state.
void Character::UpdateStateHero(int direction) {
    const HeroState state = State();
    if (!IsMoveState(state)) {
        // A move that begins from a standing state starts at walking speed, whatever speed the
        // last move left behind.
        IsRun = 1.0f;
        Walk();
    }
    const PlayArea area = CurrentPlayArea();
    const Vec2 p = getPosition();
    // The comparisons are strict, so a fighter that BoundedMove has placed exactly on a bound
    // counts as being at the edge.
    const bool inside = area.left < p.x && p.x < area.right && area.bottom < p.y && p.y < area.top;
    if (IsWideStage || inside) {
        if (IsRun >= 2.0f && TurnsRunner(static_cast<HeroState>(direction), state)) {
            // Turning drops a runner back to the walk animation. The wide stage keeps most of the
            // speed, but 1.9 lies below the 2.0 test, so a second turn does not come through here
            // again.
            IsRun = IsWideStage ? 1.9f : 1.0f;
            Walk();
        }
        setheroActionState(direction);
        return;
    }
    // At a side bound the height decides between a corner and the middle; heights equal to the top
    // or bottom bound count as corners.
    const auto side = [&](EdgePlace middle, EdgePlace topCorner, EdgePlace bottomCorner) {
        return p.y >= area.top ? topCorner : p.y <= area.bottom ? bottomCorner : middle;
    };
    // Bottom can be the default: the position is not inside, so once right, left and top are ruled
    // out only the lower bound is left.
    EdgePlace place = EdgePlace::Bottom;
    if (p.x >= area.right) {
        place = side(EdgePlace::RightMiddle, EdgePlace::RightTop, EdgePlace::RightBottom);
    } else if (p.x <= area.left) {
        place = side(EdgePlace::LeftMiddle, EdgePlace::LeftTop, EdgePlace::LeftBottom);
    } else if (p.y >= area.top) {
        place = EdgePlace::Top;
    }
    setheroActionState(EdgeDirection(place, direction, static_cast<int>(state), HuongHero));
}

// Gathers the sprites that are stopped, paused and resumed together with the fighter. The body is
// not in the list, so the three methods below handle it themselves.
std::vector<engine::Node*> Character::AnimatedParts() const {
    std::vector<engine::Node*> parts;
    for (engine::Node* part : {static_cast<engine::Node*>(SpriteAura), static_cast<engine::Node*>(SpriteShadow),
                               static_cast<engine::Node*>(SpriteFinish), static_cast<engine::Node*>(SpriteHit)}) {
        if (part != nullptr) parts.push_back(part);
    }
    for (engine::Sprite* overlay : Overlays()) parts.push_back(overlay);
    return parts;
}

// Cancelling a sequence also drops its remaining call steps, such as one that would have set
// ToIdle. A caller must therefore set the state itself or start a sequence that does.
void Character::StopActionAll() {
    stopAllActions();
    for (engine::Node* part : AnimatedParts()) part->stopAllActions();
    if (SpriteAura != nullptr && SpriteAura->isVisible()) SpriteAura->setVisible(false);
}

void Character::PauseHero() {
    for (engine::Node* part : AnimatedParts()) part->pause();
    pause();
}

void Character::ResumeHero() {
    resume();
    for (engine::Node* part : AnimatedParts()) part->resume();
}

void PauseLivingFighters(const std::vector<Character*>& heroes, const std::vector<Character*>& enemies, bool paused) {
    for (const std::vector<Character*>* side : {&heroes, &enemies}) {
        for (Character* fighter : *side) {
            // Dead fighters are skipped in both directions, so resuming a battle does not touch
            // them.
            if (fighter->getheroActionState() == HeroStateDead) continue;
            if (paused) {
                fighter->PauseHero();
            } else {
                fighter->ResumeHero();
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Loops and scripted moves

void Character::ShowAura() {
    if (SpriteAura == nullptr) return;
    // One loop at a time: a charge over a charge restarts it.
    SpriteAura->stopAllActions();
    SpriteAura->setVisible(true);
    // The position is taken once, at the call, from where the fighter stands then.
    SpriteAura->setPosition(getPosition() + Vec2(0.0f, DesignSize::Current().ScaleY(kAuraRise)));
    RunOn(SpriteAura, Forever(getvonglucAnimate()));
}

void Character::HideAura() {
    if (SpriteAura == nullptr) return;
    SpriteAura->setVisible(false);
    SpriteAura->stopAllActions();
}

// Starts the loop but does not set a state; callers that need one set it themselves. Only the
// body's own actions are stopped, besides the aura's.
void Character::IdleActions() {
    stopAllActions();
    RunOn(this, Forever(getidleAnimate()));
    HideAura();
}

// StopActionAll also hides the aura, so walking out of a charge ends its glow.
void Character::Walk() {
    StopActionAll();
    RunOn(this, Forever(getwalkAnimate()));
}

void Character::Run() {
    StopActionAll();
    RunOn(this, Forever(getrunHeroAnimate()));
}

// The shadow gets the same target as the body, while RunInToRest sends it to its resting place 5
// points lower.
void Character::runWithDirection(const Vec2& target, float delay) {
    RunTo(target, delay, target);
}

void Character::RunInToRest(const Vec2& target, float delay) {
    RunTo(target, delay, target - Vec2(0.0f, DesignSize::Current().ScaleY(kShadowDrop)));
}

// The running loop and the move are separate actions: the fighter runs on the spot during the
// delay, then travels for 0.8 s. Overlays and shadow repeat the same times so that everything
// arrives together; a delay of 0.5 means arrival at 1.3 s.
void Character::RunTo(const Vec2& target, float delay, const Vec2& shadowTarget) {
    StopActionAll();
    RunOn(this, Forever(getrunHeroAnimate()));
    RunOn(this, Seq({Wait(delay), engine::MoveTo::create(0.8f, target), Call([this] {
                         IdleActions();
                         SetState(HeroState::ToIdle);
                     })}));
    for (engine::Sprite* overlay : Overlays())
        overlay->runAction(Seq({Wait(delay), engine::MoveTo::create(0.8f, target)}));
    if (SpriteShadow != nullptr)
        SpriteShadow->runAction(Seq({Wait(delay), engine::MoveTo::create(0.8f, shadowTarget)}));
}

// Fades out for 0.1 s, jumps to the new place at 0.2 s and shows again at 0.35 s. Busy keeps
// update from starting an idle loop in the meantime.
void Character::SwapHero(const Vec2& position) {
    SetState(HeroState::Busy);
    StopActionAll();
    const auto fadeParts = [this] {
        for (engine::Sprite* overlay : Overlays()) overlay->runAction(engine::FadeOut::create(0.1f));
        RunOn(SpriteShadow, engine::FadeOut::create(0.1f));
        FlashIn(SpriteFlash, getPosition());
    };
    // The position is captured by value because this step runs after SwapHero has returned.
    const auto moveParts = [this, position] {
        setPosition(position);
        if (SpriteShadow != nullptr) {
            SpriteShadow->setPosition(getPosition() - Vec2(0.0f, DesignSize::Current().ScaleY(kSwapShadowDrop)));
        }
        for (engine::Sprite* overlay : Overlays()) overlay->setPosition(position);
        FlashOut(SpriteFlash);
    };
    const auto showParts = [this] {
        // Undoes the fades in one go: body, overlays and shadow were all taken to zero opacity and
        // would stay invisible without this.
        setOpacity(255);
        for (engine::Sprite* overlay : Overlays()) overlay->setOpacity(255);
        if (SpriteShadow != nullptr) SpriteShadow->setOpacity(255);
    };
    RunOn(this, Seq({Both({engine::FadeOut::create(0.1f), Call(fadeParts)}), Wait(0.1f), Call(moveParts), Wait(0.15f),
                     Call(showParts), getidleAnimate(), Call([this] {
                         SetState(HeroState::Busy);
                         SetVisiableHero(false);
                     })}));
}

// The fighter fades out, then shifts and fades back in about 0.15 s after the start. MoveHeroAll
// takes the overlays with it, and the bars too when IsMoveBar is set.
void Character::Fly(bool up) {
    SetState(HeroState::FlyChange);
    StopActionAll();
    const auto leave = [this] {
        for (engine::Sprite* overlay : Overlays()) overlay->runAction(engine::FadeOut::create(0.1f));
        FlashIn(SpriteFlash, getPosition());
    };
    const auto arrive = [this, up] {
        // IsFly must change before the closing ToIdle, since update picks the flying or the
        // standing loop from it.
        IsFly = up;
        MoveHeroAll(0.0f, (up ? 1.0f : -1.0f) * DesignSize::Current().ScaleY(kFlightHeight), HuongHero);
        if (SpriteShadow != nullptr) SpriteShadow->setVisible(!up);
        for (engine::Sprite* overlay : Overlays()) overlay->runAction(engine::FadeIn::create(0.1f));
        FlashOut(SpriteFlash);
    };
    RunOn(this, Seq({Both({engine::FadeOut::create(0.1f), Call(leave)}), Wait(0.05f),
                     Both({getbayLenAnimate(), engine::FadeIn::create(0.1f), Call(arrive)}), Call([this] {
                         IdleActions();
                         SetState(HeroState::ToIdle);
                     })}));
}

// ---------------------------------------------------------------------------
// Charging

void Character::ChoseForm() {
    // Adds aura and sounds over whatever the body is doing; unlike the charges below it stops
    // nothing and sets no pose.
    ShowAura();
    PlaySound("aura.wav", true);
    PlayVoice("_LuyenLuc.wav");
}

void Character::Luyen() {
    StopActionAll();
    RunOn(this, getluyenLucAnimate());
    // The aura has to come after StopActionAll, which would hide it again.
    ShowAura();
    PlayVoice("_LuyenLuc.wav");
}

void Character::KiBoots() {
    StopActionAll();
    RunOn(this, getluyenLucAnimate());
    ShowAura();
    PlaySound("powerup.wav", true);
    PlayVoice("_LuyenLuc.wav");
}

// The one charge here that ends by itself: after the pose and 1 s more, IdleActions brings back
// the idle loop and hides the aura.
void Character::LuyenLuc() {
    stopAllActions();
    ShowAura();
    RunOn(this, Seq({Call([this] {
                         PlaySound("powerup.wav", true);
                         PlayVoice("_LuyenLuc.wav");
                     }),
                     getluyenLucAnimate(), Wait(1.0f), Call([this] { IdleActions(); })}));
}

// ---------------------------------------------------------------------------
// Hit reactions

void Character::DefAction() {
    stopAllActions();
    PlaySound("Bazrel.mp3", false);
    if (SpriteDef != nullptr) {
        // A block during a block restarts the effect instead of running two fades on one sprite.
        SpriteDef->stopAllActions();
        SpriteDef->setPosition(getPosition() + Vec2(0.0f, DesignSize::Current().ScaleY(12.0f)));
        SpriteDef->setVisible(true);
        SpriteDef->runAction(Seq({engine::FadeIn::create(0.05f), getdefEffectAnimate(), engine::FadeOut::create(0.05f),
                                  engine::Hide::create()}));
    }
    // The idle pose plays once after the guard, and no state is set here.
    RunOn(this, Seq({getdefAnimate(), getidleAnimate()}));
}

void Character::HurtAction() {
    stopAllActions();
    RunOn(this, Seq({gethurtAnimate(), Wait(0.05f), Call([this] { PlayVoice("_DinhDon.wav"); })}));
}

// The HP decides how the fall ends. With HP left the fighter gets up 1.45 s after the start,
// counted alongside the fall animation; without HP it stays down and no state is set here.
void Character::KnocDownAction() {
    stopAllActions();
    RunOn(this, getknocDownAnimate());
    if (HeroHp > 0.0f) {
        PlayVoice("_DinhDon.wav");
        RunOn(this, Seq({Wait(1.45f), Call([this] { GetupAction(); })}));
    } else {
        PlayVoice("_Die.wav");
    }
}

void Character::GetupAction() {
    stopAllActions();
    RunOn(this, Seq({getgetupAnimate(), Call([this] { SetState(HeroState::ToIdle); })}));
}

void Character::Die() {
    StopActionAll();
    const auto dead = Call([this] { SetState(HeroState::Dead); });
    if (IsBossMode(ModeGame)) {
        // Boss fights: the fighter blinks and stays visible.
        RunOn(this, Seq({engine::Blink::create(1.5f, 10), dead}));
        for (engine::Sprite* overlay : Overlays()) overlay->runAction(engine::Blink::create(1.5f, 10));
        return;
    }
    RunOn(this, Seq({engine::Blink::create(1.5f, 10), engine::FadeOut::create(0.2f), dead}));
    for (engine::Sprite* overlay : Overlays()) {
        overlay->runAction(Seq({engine::Blink::create(1.5f, 10), engine::FadeOut::create(0.22f)}));
    }
    const engine::RefPtr<Character> self(this);  // held by the shadow's fade
    RunOn(SpriteShadow, Seq({Wait(1.5f), engine::FadeOut::create(0.2f), Call([self] {
                                 if (!self->IsMoveBar) return;
                                 for (engine::Node* bar : self->HpBarGroup())
                                     bar->runAction(engine::FadeOut::create(0.1f));
                             })}));
}

// A plain 0.7 s fade that ends with body, overlays and shadow hidden. It does not set the Dead
// state.
void Character::DieAction() {
    StopActionAll();
    RunOn(this, Seq({engine::FadeTo::create(0.7f, 0), Call([this] {
                         for (engine::Sprite* overlay : Overlays()) overlay->setVisible(false);
                         setVisible(false);
                         if (SpriteShadow != nullptr) SpriteShadow->setVisible(false);
                     })}));
}

// Plays the step chosen by comboType and comboState, and hands over to ToIdle 0.065 s after it.
// comboState is read here but not advanced.
void Character::ActionCombo() {
    engine::Animate* attack = BodyAnimate(ComboAttack(comboType, comboState));
    StopActionAll();
    RunOn(this, Seq({attack, Wait(0.065f), Call([this] { SetState(HeroState::ToIdle); })}));
}
