/*
 * Checks the text dump of a scene graph and the lookups that find nodes in it. The dump is
 * compared as one whole string, so a change in field order, number format or indentation fails the
 * test.
 */
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class SceneDumpTest : public test::EngineTest {};

// A subclass of its own, so the dump has to print HomeLayer and not the base Layer.
class HomeLayer : public Layer {
  public:
    ENGINE_CREATE_FUNC(HomeLayer)
};

TEST_F(SceneDumpTest, ListsClassPictureTextPositionVisibilityAndOpacity) {
    Scene* scene = runScene();
    HomeLayer* layer = HomeLayer::create();
    scene->addChild(layer);
    Sprite* bg = Sprite::create("BgHome.png");
    bg->setPosition(667, 384);
    layer->addChild(bg, -1);
    Label* label = Label::createWithBMFont("fonts/GoldFont.fnt", "Level 3");
    label->setPosition(10.5f, 20.25f);
    label->setVisible(false);
    label->setName("LbLevel");
    layer->addChild(label);
    Menu* menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    MenuItemImage* story = MenuItemImage::create("StoryBt.png", "StoryBt.png", [](Ref*) {});
    story->setPosition(100, 200);
    story->setOpacity(0);
    menu->addChild(story);
    layer->addChild(menu, 5);

    // Each level is indented by two spaces. Name, text and image stand only where a node has them,
    // and 10.5f prints without trailing zeros.
    EXPECT_EQ(dump(),
              "Scene pos=(0,0) visible=1 opacity=255\n"
              "  HomeLayer pos=(0,0) visible=1 opacity=255\n"
              "    Sprite image=BgHome.png pos=(667,384) visible=1 opacity=255\n"
              "    Label name=LbLevel text=\"Level 3\" pos=(10.5,20.25) visible=0 opacity=255\n"
              "    Menu pos=(0,0) visible=1 opacity=255\n"
              "      MenuItemImage image=StoryBt.png pos=(100,200) visible=1 opacity=0\n");

    EXPECT_EQ(findByPicture("StoryBt.png"), story);
    EXPECT_EQ(findByName("LbLevel"), label);
    EXPECT_EQ(findTappableMenuItem(scene, "StoryBt.png"), story);
    // The item was still found with opacity 0, so disabling it is what makes the lookup return
    // null.
    story->setEnabled(false);
    EXPECT_EQ(findTappableMenuItem(scene, "StoryBt.png"), nullptr);
}

TEST_F(SceneDumpTest, FramesAreNamedAsFrames) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("Hero_idle_00.png");
    EXPECT_EQ(dumpSceneGraph(sprite), "Sprite frame=Hero_idle_00.png pos=(0,0) visible=1 opacity=255\n");
    EXPECT_EQ(dumpSceneGraph(nullptr), "");
}

}  // namespace
}  // namespace engine
