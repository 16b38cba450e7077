/*
 * Provides a small counter screen and an application that launches it. On launch the application
 * makes sure the director has a view, fits the design resolution to the view's frame, and only
 * then creates the scene, because the layer places its children by the visible size it reads in
 * init().
 */
#pragma once

#include <string>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace desktop_test {

// A screen to drive: a backdrop, a counter label and a button that counts
// its presses into the label.
class CounterLayer : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(CounterLayer)

    bool init() override {
        if (!Layer::init()) return false;
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        engine::Sprite* backdrop = engine::Sprite::create("BgTest.png");
        backdrop->setPosition(size.width / 2.0f, size.height / 2.0f);
        addChild(backdrop);
        label_ = engine::Label::createWithBMFont("fonts/Test.fnt", "pressed 0");
        label_->setPosition(size.width / 2.0f, size.height * 0.25f);
        addChild(label_);
        // The callback writes through `this` to the label and the count, so the label is made
        // before the button. The count is raised before it is shown: the first press gives
        // "pressed 1".
        auto* button = engine::MenuItemImage::create(
            "CountBt.png", "", [this](engine::Ref*) { label_->setString("pressed " + std::to_string(++presses_)); });
        button->setPosition(size.width / 2.0f, size.height * 0.75f);
        engine::Menu* menu = engine::Menu::create(button);
        // The button is placed in the layer's coordinates, so the menu sits at the origin and adds
        // no offset.
        menu->setPosition(engine::Vec2::ZERO);
        addChild(menu);
        return true;
    }

  private:
    engine::Label* label_ = nullptr;
    int presses_ = 0;
};

// Launches like the game: takes the platform view (or makes one), sets the
// design resolution to its frame and runs the counter screen.
class TestApplication : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        // A view set before launch is kept, which lets a test supply its own.
        if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::createPlatformView("Vantorel"));
        const engine::Size frame = director->getOpenGLView()->getFrameSize();
        // Design and frame sizes are equal, so an 800x600 frame gives an 800x600 design, without
        // scaling or cropping.
        director->getOpenGLView()->setDesignResolutionSize(frame.width, frame.height,
                                                           engine::ResolutionPolicy::NO_BORDER);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(CounterLayer::create());
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::getInstance()->startAnimation(); }
};

}  // namespace desktop_test
