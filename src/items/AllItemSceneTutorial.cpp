// The inventory's first-visit tutorial: three timed hints, no taps asked.
#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "items/AllItemScene.h"
#include "items/AllItemStore.h"
#include "items/ItemNodes.h"

using namespace items;

namespace {
constexpr float kTypeSeconds = 1.7f;
constexpr float kHintSeconds = 2.3f;
constexpr float kGapSeconds = 0.2f;
}  // namespace

void AllItemScene::BuildTutorial() {
    BgBlackTut = AddSprite(this, "BgBlack.png", 667, 384, 1, 20, 1);
    if (BgBlackTut != nullptr) BgBlackTut->setOpacity(0);
    BgBlackTut2 = AddSprite(this, "BgBlack.png", 667, 604, 1, 0, 1);
    const DesignSize frame = DesignSize::Current();
    LbTutorial = engine::TypewriterLabel::createWithBMFont("fonts/GoldFont.fnt", "Now You Are In Inventory.",
                                                           engine::TextHAlignment::CENTER,
                                                           static_cast<int>(frame.visible.width), engine::Vec2::ZERO);
    if (LbTutorial != nullptr) {
        PlaceAt(LbTutorial, 667, 604);
        frame.SetScale(LbTutorial, 0.85f, 0.75f);
        LbTutorial->setVisible(false);
        addChild(LbTutorial, 1);
    }
}

void AllItemScene::ClearTutorialHint() {
    if (LbTutorial == nullptr) return;
    LbTutorial->removeAllChildren();
    LbTutorial->setString("");
    LbTutorial->setVisible(false);
    LbTutorial->stopAllActions();
}

void AllItemScene::SetTutorial() {
    if (TutItem != 1 || BgBlackTut == nullptr || BgBlackTut2 == nullptr || LbTutorial == nullptr) return;
    BgBlackTut->runAction(engine::FadeTo::create(0.4f, 200));
    auto hint = [this](const char* text, bool fadeIn) {
        return engine::CallFunc::create([this, text, fadeIn] {
            if (fadeIn) {
                LbTutorial->stopAllActions();
                LbTutorial->runAction(engine::FadeIn::create(0.1f));
            }
            LbTutorial->setVisible(true);
            LbTutorial->setString(text);
            LbTutorial->typewriter(kTypeSeconds);
        });
    };
    auto clear = [this] { return engine::CallFunc::create([this] { ClearTutorialHint(); }); };
    const DesignSize frame = DesignSize::Current();
    BgBlackTut2->runAction(engine::Sequence::create(
        frame.ScaleTo(0.2f, 1.0f, 1.4f), hint("Now You Are In Inventory.", true), engine::DelayTime::create(kHintSeconds),
        clear(), engine::DelayTime::create(kGapSeconds), hint("You Can Sell Item To Get More Honors.", false),
        engine::DelayTime::create(kHintSeconds), clear(), engine::DelayTime::create(kGapSeconds),
        hint("Or You Can Craft Of Mix To Get New Item.", false), engine::DelayTime::create(kHintSeconds), clear(),
        frame.ScaleTo(0.2f, 1.0f, 0.0f), engine::CallFunc::create([this] {
            SaveTutItemDone();
            TutItem = 0;
            EnableClick(true);
            if (BgBlackTut != nullptr) BgBlackTut->setVisible(false);
        })));
}
