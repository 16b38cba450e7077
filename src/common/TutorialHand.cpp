/*
 * Creates the sprites and the text label of a tutorial overlay and animates them on request. Build
 * has to run first, because it sets the node pointers the other methods work on; target, hand and
 * hint may stay null and are then skipped. The dim-in and bar-out methods only return actions for
 * the caller to run, while the show, move and clear methods act on the nodes directly. Close folds
 * the bar, calls back, then clears what is left.
 */
#include "common/TutorialHand.h"

#include <cassert>

#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"

namespace {
constexpr char kDimPicture[] = "BgBlack.png";
constexpr char kHandPicture[] = "HandTut.png";
constexpr char kHintFont[] = "fonts/GoldFont.fnt";
constexpr float kBarOpenSeconds = 0.2f;
constexpr float kBarOpenHeight = 1.4f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kDimOutSeconds = 0.3f;
constexpr float kFoldSeconds = 0.2f;

// A sprite at a centre offset, faded to `opacity`.
engine::Sprite* AddFadedSprite(engine::Node* screen, const std::string& picture, engine::Vec2 offset, float sx,
                               float sy, unsigned char opacity, int z) {
    engine::Sprite* sprite = design_nodes::AddSpriteAtOffset(screen, picture, offset.x, offset.y, sx, sy, z);
    sprite->setOpacity(opacity);
    return sprite;
}
}  // namespace

void TutorialHand::Build(engine::Node* screen, const TutorialHandLayout& layout) {
    assert(screen != nullptr);
    const DesignSize frame = DesignSize::Current();
    // Kept for BarOutAction, which opens the bar to this width long after the layout is gone.
    barWidth_ = layout.barWidth;
    Dim = AddFadedSprite(screen, kDimPicture, engine::Vec2::ZERO, 1.0f, 20.0f, 0, layout.dimZ);
    // The bar is opaque from the start, so its zero height alone hides it until BarOutAction's
    // result runs.
    Bar = AddFadedSprite(screen, kDimPicture, layout.hintOffset, layout.barWidth, 0.0f, 255, layout.barZ);
    if (layout.withTarget) {
        Target = AddFadedSprite(screen, layout.targetPicture, layout.targetOffset, layout.targetScale,
                                layout.targetScale, 0, layout.targetZ);
    }
    if (layout.withHand) Hand = AddFadedSprite(screen, kHandPicture, layout.handOffset, 1.0f, 1.0f, 0, layout.handZ);
    Hint = engine::TypewriterLabel::createWithBMFont(kHintFont, layout.hintText, engine::TextHAlignment::CENTER,
                                                     static_cast<int>(frame.visible.width));
    if (Hint != nullptr) {
        Hint->setPosition(frame.Offset(layout.hintOffset.x, layout.hintOffset.y));
        frame.SetScale(Hint, 0.85f, 0.75f);
        Hint->setVisible(false);
        screen->addChild(Hint, layout.hintZ);
    }
}

engine::FiniteTimeAction* TutorialHand::DimInAction(float seconds) const {
    return engine::FadeTo::create(seconds, kDimOpacity);
}

engine::FiniteTimeAction* TutorialHand::BarOutAction() const {
    return design_nodes::ScaleToDesign(kBarOpenSeconds, barWidth_, kBarOpenHeight);
}

void TutorialHand::ShowTarget(ButtonHolds& holds, engine::MenuItem* button, float fadeSeconds,
                              ButtonHolds::Holder holder) {
    // The holds are set before the null check, so a layout without a target copy still limits the
    // player to `button`.
    holds.HoldAllExcept(holder, {button});
    if (Target != nullptr) Target->runAction(engine::FadeTo::create(fadeSeconds, 255));
}

void TutorialHand::ShowHand(float fadeSeconds, bool pulse) {
    if (Hand == nullptr) return;
    Hand->runAction(engine::FadeTo::create(fadeSeconds, 255));
    if (!pulse) return;
    const DesignSize frame = DesignSize::Current();
    // Runs beside the fade, since one changes scale and the other opacity. One cycle takes 0.5 +
    // 0.5 = 1 s; without `pulse` the hand keeps the scale it has, 1.0 after Build.
    Hand->runAction(engine::RepeatForever::create(
        engine::Sequence::create(frame.ScaleTo(kPulseSeconds, 1.3f), frame.ScaleTo(kPulseSeconds, 1.5f))));
}

void TutorialHand::ShowHint(const std::string& text, float typeSeconds) {
    if (Hint == nullptr) return;
    Hint->setVisible(true);
    Hint->setString(text);
    Hint->typewriter(typeSeconds);
}

void TutorialHand::MoveTarget(const std::string& picture, engine::Vec2 targetOffset, float targetScale,
                              engine::Vec2 handOffset) {
    const DesignSize frame = DesignSize::Current();
    if (Target != nullptr) {
        Target->setTexture(picture);
        Target->setPosition(frame.Offset(targetOffset.x, targetOffset.y));
        frame.SetScale(Target, targetScale);
    }
    if (Hand != nullptr) Hand->setPosition(frame.Offset(handOffset.x, handOffset.y));
}

void TutorialHand::ClearHint() {
    if (Hint == nullptr) return;
    Hint->clear();
    Hint->setVisible(false);
    Hint->stopAllActions();
}

void TutorialHand::Close(std::function<void()> closed) {
    // With no overlay built nothing happens at all: `closed` isn't called either, so a caller
    // can't count on it to give back holds in that case.
    if (!IsBuilt() || Bar == nullptr) return;
    Dim->stopAllActions();
    Dim->runAction(engine::FadeOut::create(kDimOutSeconds));
    // An opening still under way would change the same scale as the fold, so it is stopped first.
    // This also drops a fold already running, together with its callback.
    Bar->stopAllActions();
    // The callback comes at 0.2 s, while the dim has 0.1 s of its fade left. It captures `this`,
    // so the object must outlive the fold.
    Bar->runAction(engine::Sequence::create(design_nodes::ScaleToDesign(kFoldSeconds, 1.0f, 0.0f),
                                            engine::CallFunc::create([this, closed = std::move(closed)] {
                                                // An empty function is allowed; the tidying below
                                                // happens either way.
                                                if (closed) closed();
                                                ClearHint();
                                                for (engine::Sprite* sprite : {Target, Hand}) {
                                                    if (sprite != nullptr) {
                                                        sprite->runAction(engine::FadeTo::create(kFoldSeconds, 0));
                                                    }
                                                }
                                            })));
}
