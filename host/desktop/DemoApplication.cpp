/*
 * Builds a scene of sprites, labels, a menu and a progress bar and hands it to the director at
 * launch. The view and its design size must come first, because init() measures the visible area
 * to place its nodes. The layer has no per-frame code: the motion comes from repeating actions,
 * and a press of the menu button is what calls back into it.
 */
#include "DemoApplication.h"

#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace desktop {

bool DemoApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view that is already set is kept. Otherwise the platform view factory makes one, so the
    // factory has to be registered before the launch.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::createPlatformView("Vantorel"));
    const engine::Size frame = director->getOpenGLView()->getFrameSize();
    director->getOpenGLView()->setDesignResolutionSize(frame.width, frame.height,
                                                       engine::ResolutionPolicy::NO_BORDER);
    director->runWithScene(DemoLayer::createScene());
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

engine::Scene* DemoLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(DemoLayer::create());
    return scene;
}

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // Turns fractions of the visible area into a position: with a size of 1334x768 and origin (0,
    // 0), at(0.5, 0.75) is (667, 576).
    const auto at = [&](float x, float y) { return origin + engine::Vec2(size.width * x, size.height * y); };

    engine::Sprite* backdrop = engine::Sprite::create("BgHome.png");
    backdrop->setPosition(at(0.5f, 0.5f));
    // Each axis gets its own factor, so the picture fills the area even when its proportions
    // differ.
    backdrop->setScale(size.width / backdrop->getContentSize().width,
                       size.height / backdrop->getContentSize().height);
    backdrop->setOpacity(160);
    addChild(backdrop, -1);

    engine::Label* title =
        engine::Label::createWithBMFont("fonts/GreenFont.fnt", "Vantorel", engine::TextHAlignment::CENTER);
    title->setPosition(at(0.5f, 0.85f));
    title->setScale(2.0f);
    // The cycle ends at 2.0, the scale set above, so it repeats every 1.6 s without a jump.
    title->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.8f, 2.2f), engine::ScaleTo::create(0.8f, 2.0f))));
    addChild(title, 1);

    status_ =
        engine::Label::createWithBMFont("fonts/GreenFont.fnt", "Press Story", engine::TextHAlignment::CENTER);
    status_->setPosition(at(0.5f, 0.3f));
    status_->setColor(engine::Color3B::YELLOW);
    addChild(status_, 1);

    engine::MenuItemImage* story =
        engine::MenuItemImage::create("StoryBt.png", "StoryBtPress.png", [this](engine::Ref*) {
            // Counted before the text is built, so the first press reads "1 time" and the second
            // "2 times".
            ++presses_;
            status_->setString("Story pressed " + std::to_string(presses_) +
                               (presses_ == 1 ? " time" : " times"));
        });
    story->setPosition(at(0.5f, 0.55f));
    engine::Menu* menu = engine::Menu::create(story);
    // With the menu at zero, the button's position from at() needs no correction for its parent.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 2);

    for (int i = 0; i < 3; ++i) {
        engine::Sprite* hero = engine::Sprite::create("HeroAvatar" + std::to_string(i + 1) + ".png");
        // The three pictures stand at 0.2, 0.5 and 0.8 of the width; the last is mirrored.
        hero->setPosition(at(0.2f + 0.3f * static_cast<float>(i), 0.12f));
        if (i == 2) hero->setScaleX(-1.0f);
        addChild(hero);
    }

    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create("HpBar.png"));
    bar->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint at x = 0 and a change rate along x alone make the bar grow from its left edge
    // at full height.
    bar->setMidpoint(engine::Vec2(0.0f, 0.0f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setPosition(at(0.5f, 0.7f));
    bar->runAction(engine::RepeatForever::create(engine::ProgressFromTo::create(4.0f, 0.0f, 100.0f)));
    addChild(bar);

    engine::Sprite* spinner = engine::Sprite::create("Flash.png");
    spinner->setPosition(at(0.85f, 0.55f));
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(4.0f, 360.0f)));
    addChild(spinner);
    return true;
}

}  // namespace desktop
