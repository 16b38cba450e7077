/*
 * Turns planned melee timetables and poses into engine actions for a fighter's sprites. A step's
 * pose is looked up as one of the fighter's own animations, held to its planned length, and placed
 * in a row that becomes part of a single sequence. The code keeps no state of its own: the fighter
 * supplies the animations, and the director supplies the screen measurements.
 */
#include "fighter/MeleeSequence.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"

namespace melee {

engine::FiniteTimeAction* Timetabled(const std::vector<TimedStep>& steps) {
    using Ticks = engine::Action::Ticks;
    engine::Vector<engine::FiniteTimeAction*> sequence;
    // The cursor counts whole ticks, not float seconds, so rounding does not build up over a long
    // timetable. With rows at 0 s lasting 0.2 s and at 0.5 s, it stands at 0.2 s after the first
    // and a 0.3 s wait is added.
    Ticks cursor = 0;
    for (const TimedStep& step : steps) {
        const Ticks at = engine::Action::toTicks(step.at);
        if (at > cursor) sequence.pushBack(Wait(engine::Action::toSeconds(at - cursor)));
        if (step.action != nullptr) sequence.pushBack(step.action);
        // The cursor trusts the row's length and does not ask the action, so the two must agree or
        // later rows shift. The max keeps it from stepping back when a row's start has already
        // passed; such a row gets no wait and follows at once.
        cursor = std::max(cursor, at) + engine::Action::toTicks(step.length);
    }
    return engine::Sequence::create(sequence);
}

// There is no default case, so a compiler can warn when a new Anim value is left out; the final
// return covers values outside the enum.
engine::Animate* AnimationOf(const Character& fighter, Anim anim) {
    switch (anim) {
        case Anim::None:
            return nullptr;
        case Anim::DamNgang1:
            return fighter.getdamNgang1Animate();
        case Anim::DamNgang2:
            return fighter.getdamNgang2Animate();
        case Anim::DaNgang1:
            return fighter.getdaNgang1Animate();
        case Anim::DaNgang2:
            return fighter.getdaNgang2Animate();
        case Anim::DaNgang3:
            return fighter.getdaNgang3Animate();
        case Anim::DamLen1:
            return fighter.getdamLen1Animate();
        case Anim::DamLen2:
            return fighter.getdamLen2Animate();
        case Anim::DaLen:
            return fighter.getdaLenAnimate();
        case Anim::DaXuong:
            return fighter.getdaXuongAnimate();
        case Anim::DamXuong:
            return fighter.getdamXuongAnimate();
        case Anim::OneZant:
            return fighter.getoneZantAnimate();
        case Anim::Run:
            return fighter.getrunHeroAnimate();
        case Anim::Idle:
            return fighter.getidleAnimate();
        case Anim::Hurt:
            return fighter.gethurtAnimate();
        case Anim::Vang:
            return fighter.getvangAnimate();
        case Anim::KnockDown:
            return fighter.getknocDownAnimate();
        case Anim::GetUp:
            return fighter.getgetupAnimate();
    }
    return nullptr;
}

engine::FiniteTimeAction* Timed(const Character& fighter, Anim anim) {
    // The wait lasts the planned length even when the pose has no animation, so a timetable row
    // can rely on AnimLength.
    return fighter::Both({AnimationOf(fighter, anim), Wait(AnimLength(anim))});
}

void FadeEach(std::span<engine::Sprite* const> sprites, bool in, float seconds) {
    // An action drives one target at a time, so a new fade is created for each sprite. The sprites
    // must not be null.
    for (engine::Sprite* sprite : sprites) {
        if (in) {
            sprite->runAction(engine::FadeIn::create(seconds));
        } else {
            sprite->runAction(engine::FadeOut::create(seconds));
        }
    }
}

Stage CurrentStage(bool wide) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    return {size.width, size.height, director->getVisibleOrigin().y, wide};
}

}  // namespace melee
