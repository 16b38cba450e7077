#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "heroes/SelectHero.h"
#include "heroes/SelectHeroNodes.h"

using namespace design_nodes;

namespace {
constexpr char kUnlockHint[] = "Click Here Unlock New Hero";
constexpr char kSelectHint[] = "Tap Here To Select Hero";
}  // namespace

void SelectHero::BuildTutorial() {
    BgBlackTut = AddSprite(this, "BgBlack.png", 667, 384, 1, 20, 0);
    BgBlackTut->setOpacity(0);
    BgTextTut = AddSprite(this, "BgBlack.png", 667, 654, 0.96f, 0, 0);
    SpUnlockTut = AddSprite(this, "UnlockHero.png", 667, 444, 1, 1, 10);
    SpUnlockTut->setOpacity(0);
    HandTut = AddSprite(this, "HandTut.png", 697, 404, 1, 1, 15);
    HandTut->setOpacity(0);
    const int lineWidth = static_cast<int>(engine::Director::getInstance()->getVisibleSize().width);
    LbTutorial = engine::TypewriterLabel::createWithBMFont("fonts/GoldFont.fnt", kUnlockHint,
                                                           engine::TextHAlignment::CENTER, lineWidth);
    Place(LbTutorial, 667, 654);
    Scale(LbTutorial, 0.85f, 0.75f);
    addChild(LbTutorial, 10);
    LbTutorial->setVisible(false);
}

void SelectHero::SetTutorial() {
    if (BgBlackTut == nullptr) return;
    const DataHero* hero = ShownHero();
    const bool locked = hero != nullptr && CheckLockHero(hero->HeroName);
    auto handPulse = [this] {
        HandTut->runAction(engine::RepeatForever::create(
            engine::Sequence::create(ScaleToDesign(0.5f, 1.3f, 1.3f), ScaleToDesign(0.5f, 1.5f, 1.5f))));
    };
    auto unlockShow = [this, handPulse] {
        LbTutorial->setVisible(true);
        LbTutorial->setString(kUnlockHint);
        LbTutorial->typewriter(1.5f);
        BtUnlock->setEnabled(true);
        SpUnlockTut->runAction(engine::FadeTo::create(0.8f, 255));
        HandTut->runAction(engine::FadeTo::create(1.2f, 255));
        handPulse();
    };
    auto selectShow = [this] {
        LbTutorial->setVisible(true);
        LbTutorial->setString(kSelectHint);
        SpUnlockTut->setTexture("SelectedHero.png");
        SpUnlockTut->runAction(engine::FadeTo::create(0.4f, 255));
        BtSelect->setEnabled(true);
        Place(HandTut, 697, 404);
        HandTut->runAction(engine::FadeTo::create(1.2f, 255));
    };
    auto hideHint = [this] {
        LbTutorial->stopAllActions();
        LbTutorial->setVisible(false);
        LbTutorial->clear();
        SpUnlockTut->runAction(engine::FadeTo::create(0.2f, 0));
        HandTut->stopAllActions();
        HandTut->runAction(engine::FadeTo::create(0.2f, 0));
    };

    switch (TutorialPhaseFor(TutorialStep, ModeGame, locked)) {
        case TutorialPhase::Unlock:
            BgBlackTut->runAction(engine::Sequence::create(
                engine::FadeTo::create(0.4f, 200), engine::CallFunc::create([this, unlockShow] {
                    BgTextTut->runAction(engine::Sequence::create(ScaleToDesign(0.2f, 0.96f, 1.4f),
                                                                  engine::CallFunc::create(unlockShow)));
                })));
            break;
        case TutorialPhase::SelectFirst:
            BgBlackTut->runAction(engine::FadeTo::create(0.4f, 200));
            BgTextTut->runAction(engine::Sequence::create(ScaleToDesign(0.2f, 0.96f, 1.4f),
                                                          engine::CallFunc::create(selectShow),
                                                          engine::CallFunc::create(handPulse)));
            break;
        case TutorialPhase::SelectSecond:
            BgBlackTut->runAction(engine::FadeTo::create(0.4f, 200));
            BgTextTut->runAction(engine::Sequence::create(
                ScaleToDesign(0.2f, 0.96f, 0), engine::CallFunc::create(hideHint), ScaleToDesign(0.2f, 0.96f, 1.4f),
                engine::CallFunc::create(selectShow), engine::CallFunc::create(handPulse)));
            break;
        case TutorialPhase::None:
            break;
    }
}
