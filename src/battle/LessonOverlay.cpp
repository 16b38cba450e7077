/*
 * Builds the tutorial's nodes once, mostly invisible, and then drives them with short actions and
 * property changes. Build makes the band, taught button, hint and skip button; BuildTips
 * separately makes the pad and attack demonstrations. The later steps reuse those same nodes, so a
 * picture, position or opacity set by one step is what the next one starts from. Whether the skip
 * button may act is kept in the shared ButtonHolds, apart from whether it can be seen.
 */
#include "battle/LessonOverlay.h"

#include <utility>

#include "battle/BattleLayout.h"
#include "common/ButtonHolds.h"
#include "common/TipDemos.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"

using namespace battle;

namespace {

constexpr const char* kTipFont = "fonts/GoldFont.fnt";
constexpr int kOverlayZ = 1;
constexpr int kTaughtButtonZ = 101;
constexpr int kTipZ = 2;
// The hands are drawn above the panel and the taught button they point at.
constexpr int kTipHandZ = 9999;
constexpr float kBandDx = 0, kBandDy = 120;    // (667, 504)
constexpr float kSkipDx = 590, kSkipDy = 120;  // (1257, 504)
constexpr float kTaughtComboDx = 370, kTaughtComboDy = -290;
constexpr float kTaughtSkillDx = 410, kTaughtSkillDy = -130;
constexpr float kKiHandDx = 600, kKiHandDy = -100;
constexpr float kSkillHandDx = 440, kSkillHandDy = -150;

// The four blinks of a hand beside the control being taught.
engine::FiniteTimeAction* HandBlinks() {
    return engine::Repeat::create(
        engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(0.5f),
                                 engine::FadeOut::create(0.2f)),
        4);
}

// The label starts at opacity 0 but stays visible as a node, so a fade-in alone is enough to show
// it.
engine::Label* TipLabel(const char* text, const engine::Vec2& at) {
    engine::Label* label = engine::Label::createWithBMFont(kTipFont, text, engine::TextHAlignment::CENTER);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(at);
    SetDesignScale(label, 0.65f);
    label->setOpacity(0);
    return label;
}

engine::Sprite* TipSprite(const char* picture, const engine::Vec2& at, float scale) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(at);
    SetDesignScale(sprite, scale);
    sprite->setOpacity(0);
    return sprite;
}

}  // namespace

// Only the address of holds is kept, so it must outlive this overlay's use of the skip button.
// onSkip is moved into the menu item's callback and must hold a callable function, since calling
// an empty std::function throws.
void LessonOverlay::Build(engine::Node* screen, engine::Menu* menu, ButtonHolds& holds, std::function<void()> onSkip) {
    holds_ = &holds;
    const DesignSize frame = DesignSize::Current();
    band_ = engine::Sprite::create("BgBlack.png");
    band_->setPosition(At(kBandDx, kBandDy));
    // The band starts with no height, and no method of this class opens it; that is left to
    // actions run through Band().
    SetDesignScale(band_, 1.0f, 0.0f);
    screen->addChild(band_, kOverlayZ);

    taughtButton_ = engine::Sprite::create("Combo1Bt.png");
    taughtButton_->setPosition(At(kTaughtComboDx, kTaughtComboDy));
    SetDesignScale(taughtButton_, 1.0f);
    taughtButton_->setOpacity(0);
    screen->addChild(taughtButton_, kTaughtButtonZ);

    hint_ =
        engine::TypewriterLabel::createWithBMFont(kTipFont, "Wellcome Game Tutorial.", engine::TextHAlignment::CENTER,
                                                  static_cast<int>(frame.visible.width), engine::Vec2::ZERO);
    hint_->setPosition(At(kBandDx, kBandDy));
    SetDesignScale(hint_, 0.85f, 0.75f);
    hint_->setVisible(false);
    screen->addChild(hint_, kOverlayZ);

    skip_ = engine::MenuItemImage::create("SkipBt.png", "SkipBt.png", "SkipBt.png",
                                          [onSkip = std::move(onSkip)](engine::Ref*) { onSkip(); });
    SetDesignScale(skip_, 1.2f, 1.4f);
    skip_->setPosition(At(kSkipDx, kSkipDy));
    skip_->setOpacity(0);
    skip_->setVisible(false);
    // The item is held off before it joins the menu, so it is never in the menu while able to act.
    holds.Own(skip_, false);
    menu->addChild(skip_);
}

// Pad and knob share one centre, so the knob rests in the middle until its drag demo runs. The
// pad's parts are placed by w and the attack's by frame.Point, which is why the two groups follow
// different x rules.
void LessonOverlay::BuildTips(engine::Node* screen) {
    const DesignSize frame = DesignSize::Current();
    // An x marked "w" is a share of the visible width without the origin.
    auto w = [&frame](float x, float y) { return engine::Vec2(frame.ScaleX(x), frame.Point(0.0f, y).y); };
    pad_ = TipSprite("GamePad.png", w(300, 234), 0.8f);
    screen->addChild(pad_, kTipZ);
    knob_ = TipSprite("GamePadBt.png", w(300, 234), 0.8f);
    screen->addChild(knob_, kTipZ);
    padLine1_ = TipLabel("Tap,Hold And Move Button", w(300, 389));
    screen->addChild(padLine1_, kTipZ);
    padLine2_ = TipLabel("And Move Far Away Cricle To Run.", w(300, 79));
    screen->addChild(padLine2_, kTipZ);
    attackLine_ = TipLabel("Tap Here To Attack! ", frame.Point(1167, 264));
    screen->addChild(attackLine_, kTipZ);
    padHand_ = TipSprite("HandTut.png", w(320, 204), 1.4f);
    screen->addChild(padHand_, kTipHandZ);
    attackHand_ = TipSprite("HandTut.png", frame.Point(1267, 94), 1.4f);
    screen->addChild(attackHand_, kTipHandZ);
}

void LessonOverlay::ShowTips(bool pad, bool attack) {
    // Without BuildTips there is no panel, so the call does nothing. This hand stands for the
    // whole set, which BuildTips creates together.
    if (padHand_ == nullptr) return;
    if (pad && !attack) {
        padHand_->runAction(HandDragDemo(padHand_));
        knob_->runAction(KnobDragDemo(knob_));
        pad_->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeIn::create(0.2f)));
        padLine1_->runAction(engine::FadeIn::create(0.2f));
        padLine2_->runAction(engine::FadeIn::create(0.2f));
        return;
    }
    if (attack && !pad) {
        attackLine_->runAction(engine::FadeIn::create(0.2f));
        attackHand_->runAction(ButtonBlinkDemo());
        return;
    }
    // These three run the demos. They are stopped first, because a demo still running could change
    // position or opacity during the fade below.
    for (engine::Node* animated : {static_cast<engine::Node*>(padHand_), static_cast<engine::Node*>(knob_),
                                   static_cast<engine::Node*>(attackHand_)}) {
        animated->stopAllActions();
    }
    for (engine::Node* node :
         {static_cast<engine::Node*>(pad_), static_cast<engine::Node*>(knob_), static_cast<engine::Node*>(padLine1_),
          static_cast<engine::Node*>(padLine2_), static_cast<engine::Node*>(attackLine_),
          static_cast<engine::Node*>(padHand_), static_cast<engine::Node*>(attackHand_)}) {
        // Fading to 0 starts from the current opacity, so parts that were not shown stay hidden
        // and one loop serves both demonstrations.
        node->runAction(engine::FadeTo::create(0.2f, 0));
    }
}

// The text is set before typing starts, because the typewriter works on the label's current
// string. Showing the node first undoes an earlier ClearHint.
void LessonOverlay::ShowHint(const std::string& text, float seconds) {
    hint_->setVisible(true);
    hint_->setString(text);
    hint_->typewriter(seconds);
}

void LessonOverlay::ClearHint() {
    hint_->removeAllChildren();
    hint_->setString("");
    hint_->setVisible(false);
    hint_->stopAllActions();
}

// Unlike ClearHint, this leaves the text and the label's visibility as they are.
void LessonOverlay::StopHint() {
    hint_->stopAllActions();
}

// The hold and the visibility both change in the callback, once the 0.3 second fade is over, so a
// press cannot count earlier. The callback captures this, so the overlay must still exist when it
// runs.
void LessonOverlay::ShowSkip() {
    skip_->runAction(engine::Sequence::create(engine::FadeIn::create(0.3f), engine::CallFunc::create([this] {
                                                  holds_->Own(skip_, true);
                                                  skip_->setVisible(true);
                                              })));
}

void LessonOverlay::DisarmSkip() {
    holds_->Own(skip_, false);
}

// Opacity goes back to 0 so that a later ShowSkip fades in from nothing. The hold is not touched;
// DisarmSkip does that.
void LessonOverlay::HideSkip() {
    skip_->setVisible(false);
    skip_->setOpacity(0);
}

void LessonOverlay::FadeTaughtButton(bool in, float seconds) {
    if (in) {
        taughtButton_->runAction(engine::FadeIn::create(seconds));
    } else {
        taughtButton_->runAction(engine::FadeOut::create(seconds));
    }
}

// The combo button's sprite is reused with a new picture and place. Nothing here restores the old
// ones, so a later FadeTaughtButton acts on the skill picture.
void LessonOverlay::TeachSkillButton() {
    taughtButton_->setTexture("S.png");
    SetDesignScale(taughtButton_, 1.0f);
    taughtButton_->setPosition(At(kTaughtSkillDx, kTaughtSkillDy));
    taughtButton_->runAction(engine::FadeIn::create(0.2f));
}

// This borrows the tip panel's hand, so BuildTips must have run, not only Build. The hand stays at
// the new place afterwards.
void LessonOverlay::BlinkHandAtKi() {
    padHand_->setPosition(At(kKiHandDx, kKiHandDy));
    padHand_->runAction(HandBlinks());
}

void LessonOverlay::BlinkHandAtSkill() {
    attackHand_->setPosition(At(kSkillHandDx, kSkillHandDy));
    attackHand_->runAction(HandBlinks());
}

void LessonOverlay::Close() {
    band_->runAction(engine::FadeOut::create(0.3f));
    // Stopping comes before the new fade; the other way round it would cancel the fade as well.
    hint_->stopAllActions();
    hint_->removeAllChildren();
    hint_->setString("");
    hint_->runAction(engine::FadeOut::create(0.3f));
    // The skip button stops acting at once, before its fade, so a press on the fading picture does
    // not count. The nodes and pointers remain, and Built() stays true.
    holds_->Own(skip_, false);
    skip_->runAction(engine::FadeOut::create(0.3f));
}
