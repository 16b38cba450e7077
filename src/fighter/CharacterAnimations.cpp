// Body animations, technique sequences and the technique animations of
// beam 1, the energy ball, beam 3 and the charge and small balls.

#include <array>

#include "common/DesignSize.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "fighter/ActionHelpers.h"
#include "fighter/AnimateGroup.h"
#include "fighter/Character.h"
#include "fighter/FighterTables.h"

using namespace fighter;

namespace {

// One shared cache: the Init methods load sheets into it, and MakeAnimation looks frames up in it
// by name.
engine::SpriteFrameCache& Frames() {
    return engine::SpriteFrameCache::getInstance();
}

// Gives one name per frame number, in the row's order. The prefix can be the body's or that of a
// worn piece.
std::vector<std::string> RowFrameNames(const std::string& prefix, const BodyAnimationRow& row) {
    std::vector<std::string> names;
    for (int number : row.frames) names.push_back(BodyFrameName(prefix, row.word, number));
    return names;
}

// The two charge poses have no getter: they live inside the technique actions.
bool IsChargePose(BodyAnimation id) {
    return id == BodyAnimation::BeamChargePose || id == BodyAnimation::BallChargePose;
}

}  // namespace

// A name missing from the cache is logged and left out, so the animation gets shorter instead of
// failing. With a delay of 0.1, five names with one missing give 0.4 s instead of 0.5 s.
engine::Animation* Character::MakeAnimation(const std::vector<std::string>& frames, float delay, bool fromImageFiles) {
    engine::Animation* animation = engine::Animation::create();
    for (const std::string& name : frames) {
        if (fromImageFiles) {
            animation->addSpriteFrameWithFile(name);
        } else if (engine::SpriteFrame* frame = Frames().getSpriteFrameByName(name)) {
            animation->addSpriteFrame(frame);
        } else {
            engine::platformLog(engine::LogLevel::Warn, "Character", "missing frame %s", name.c_str());
        }
    }
    animation->setDelayPerUnit(delay);
    return animation;
}

engine::Animate* Character::MakeAnimate(const FrameList& list, bool fromImageFiles) {
    return engine::Animate::create(MakeAnimation(FrameNames(list), list.delay, fromImageFiles));
}

// Can be null, for instance for every pose when no frame prefix was set, because SetInitAnimation
// then builds no groups.
engine::Animate* Character::BodyAnimate(BodyAnimation id) const {
    return held_.body[static_cast<size_t>(id)];
}

// Builds the body animations first and then the technique sequences that contain them. The index
// of a row must equal its BodyAnimation value, since group uses the id to index bodies and
// members.
void Character::SetInitAnimation() {
    const std::vector<BodyAnimationRow>& rows = BodyAnimationRows();
    std::vector<engine::Vector<AnimationMember*>> members(rows.size());

    // The custom hero's worn pieces follow every body animation.
    if (Hero.HeroName == "Hero" && static_cast<size_t>(IndexEditHero) < rows_->outfits.size()) {
        // The index is compared as an unsigned number, so a negative IndexEditHero becomes huge,
        // fails the test and leaves the fighter without worn pieces.
        const DataEditHero& outfit = rows_->outfits[static_cast<size_t>(IndexEditHero)];
        const std::pair<const std::string&, engine::Sprite*> pieces[] = {
            {outfit.Hair, SpriteHair}, {outfit.Shirt, SpriteShirt}, {outfit.Pant, SpritePant}};
        for (const auto& [piece, overlay] : pieces) {
            if (overlay == nullptr) continue;
            for (size_t i = 0; i < rows.size(); ++i) {
                // Piece and body use the same word, frame numbers and delay, which keeps hair and
                // clothes in step with the body.
                engine::Animation* animation = MakeAnimation(RowFrameNames(piece, rows[i]), rows[i].delay);
                members[i].pushBack(AnimationMember::initWithAnimation(animation, overlay));
            }
        }
    }
    // Without a frame prefix (logged by the set-up) there are no body
    // animations; the technique sequences still run their calls.
    std::vector<engine::Animation*> bodies;
    if (!NameFrame.empty()) {
        for (const BodyAnimationRow& row : rows) {
            bodies.push_back(MakeAnimation(RowFrameNames(NameFrame, row), row.delay));
        }
    }
    // Pairs a body animation with the pieces collected for the same row. Each call builds a new
    // group, so the two beam charges do not share one action object.
    const auto group = [&](BodyAnimation id) -> AnimateGroup* {
        const size_t i = static_cast<size_t>(id);
        return i < bodies.size() ? AnimateGroup::initWithAnimationGroup(bodies[i], members[i]) : nullptr;
    };
    for (const BodyAnimationRow& row : rows) {
        if (!IsChargePose(row.id)) held_.body[static_cast<size_t>(row.id)] = group(row.id);
    }

    // Beams 1 and 3: charge call, 1.5 s charge pose, then the fire sequence
    // (fire call, firing pose, back to idle, end call).
    setheroZant1Action(Seq({Call([this] { Zant1Action(); }), getzant1Animate(), Call([this] { IdleActions(); }),
                            Call([this] { Zant1EndAction(); })}));
    // The fire sequence is embedded in the charge sequence, so it must have been set just before;
    // the charge then runs on into the shot.
    setheroLuyenZant1Action(
        Seq({Call([this] { LuyenCauZant1(); }), group(BodyAnimation::BeamChargePose), getheroZant1Action()}));
    // Beam 3 shares the firing pose and the end call of beam 1; its own parts are the charge and
    // fire calls.
    setheroZant3Action(Seq({Call([this] { Zant3Action(); }), getzant1Animate(), Call([this] { IdleActions(); }),
                            Call([this] { Zant1EndAction(); })}));
    setheroLuyenZant3Action(
        Seq({Call([this] { LuyenCauZant3(); }), group(BodyAnimation::BeamChargePose), getheroZant3Action()}));

    // Energy ball: charge pose, and the throw pose followed by idle and the end call.
    setheroLuyenZant2Action(group(BodyAnimation::BallChargePose));
    // The ball's charge and throw stay separate here because ActionZant2 puts a call with the
    // target between them.
    setheroZant2Action(Seq({getzant2Animate(), Call([this] { IdleActions(); }), Call([this] { Zant2EndAction(); })}));
}

// ---------------------------------------------------------------------------
// Technique animations

std::string Character::InitZant1Action(int style) {
    // The returned name is the first frame of the beam. A style without a sheet loads nothing and
    // leaves the beam animation as it was.
    const std::optional<BeamSheet> sheet = Beam1Sheet(style);
    if (!sheet) return "";
    const std::string number = std::to_string(sheet->number);
    // The sheet must be in the cache before MakeAnimate looks for its frames. A sheet number of 4
    // gives "Zant4.plist" and frame names that start with "zt4_".
    Frames().addSpriteFramesWithFile("Zant" + number + ".plist");
    const FrameList frames{"zt" + number + "_", sheet->run, true, kBeamFrameDelay};
    setskillZant1Animate(MakeAnimate(frames));
    return FrameNames(frames).front();
}

// Works like InitZant1Action with the "ZantS" sheets and the "ztS" prefix, but hands no frame name
// back.
void Character::InitZant3Action(int style) {
    const std::optional<BeamSheet> sheet = Beam3Sheet(style);
    if (!sheet) return;
    const std::string number = std::to_string(sheet->number);
    Frames().addSpriteFramesWithFile("ZantS" + number + ".plist");
    setskillZant3Animate(MakeAnimate({"ztS" + number + "_", sheet->run, true, kBeamFrameDelay}));
}

std::string Character::InitZant2Action(int style) {
    // Loaded before the style is checked, so the sheet is there for the default frame name as
    // well.
    Frames().addSpriteFramesWithFile(kEnergyBallSheet);
    const std::optional<BallFrames> balls = BallFramesFor(style);
    if (!balls) return kDefaultEnergyBallFrame;
    setskillZant2Animate(MakeAnimate(balls->energyBall));
    return balls->energyBallName;
}

std::string Character::InitCauZant(int style) {
    Frames().addSpriteFramesWithFile(kChargeSheet);
    Frames().addSpriteFramesWithFile(kSmallBallSheet);
    // The small ball starts hidden on a fixed first frame; a known style swaps in its own frame
    // below, and an unknown style keeps this one.
    SpriteZantNho = engine::Sprite::createWithSpriteFrameName(kSmallBallFirstFrame);
    SpriteZantNho->setVisible(false);
    const std::optional<BallFrames> balls = BallFramesFor(style);
    if (!balls) return kDefaultChargeFrame;
    setcauZant1Animate(MakeAnimate(balls->chargeBall));
    setzantNho(MakeAnimate(balls->smallBall));
    SpriteZantNho->setSpriteFrame(FrameNames(balls->smallBall).front());
    // The caller gets the first frame of the charge ball, while the small ball's frame has already
    // been set on its sprite.
    return FrameNames(balls->chargeBall).front();
}

// Refreshes the start and end points of the charge ball for the present position and facing. A
// hero without an entry in the table keeps the old points.
void Character::checkCauZant() {
    const std::optional<ChargePoint> point = LookUpChargePoint(Hero.HeroName);
    if (!point) return;
    const float facing = static_cast<float>(HuongHero);
    const engine::Vec2 here = getPosition();
    const DesignSize frame = DesignSize::Current();
    // The facing mirrors the x offset: a dx of 40 puts the ball 40 scaled points to the right with
    // HuongHero 1, and to the left with -1.
    PosCauZant = here + engine::Vec2(frame.ScaleX(point->dx) * facing, frame.ScaleY(point->dy));
    // The end offset counts from the start point, not from the fighter.
    PosCauZantEnd = PosCauZant + engine::Vec2(frame.ScaleX(point->ex) * facing, frame.ScaleY(point->ey));
}
