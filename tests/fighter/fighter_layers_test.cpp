// A fighter's companion nodes on the layers of the screens: the battle's
// world and screen layers, and the team battle's one layer with its depths.

#include <gtest/gtest.h>

#include "FighterTest.h"

using namespace fighter;

namespace {

// Builds fighters for different sides, modes and slots, hands their nodes to one or two layers and
// then reads back each node's parent, order of arrival or depth. The fixture supplies an empty
// world layer and screen layer under the base fixture's layer, and an outfit that makes the hair,
// shirt and trouser sprites exist. In the battle a fighter is split by AddToWorldLayer and
// AddToScreenLayer; in the team battle AddToTeamLayer puts it on a single layer. Tests that loop
// over fighters clear the layers after each one, so that the next starts on empty ones.
class FighterLayers : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        world = engine::Layer::create();
        screen = engine::Layer::create();
        layer->addChild(world);
        layer->addChild(screen);
    }

    // The custom hero wearing every piece, so that the overlays are there too.
    static std::shared_ptr<const FighterRows> FullOutfit() {
        auto rows = std::make_shared<FighterRows>();
        // Four identical rows, so the outfit is the same whichever of them the fighter reads.
        rows->outfits.assign(4, DataEditHero{});
        for (DataEditHero& row : rows->outfits) {
            row.Hair = "TocA";
            row.Shirt = "AoA";
            row.Pant = "QuanA";
        }
        return rows;
    }

    // Plain pointers: both layers hang under the base fixture's layer, and this class frees
    // neither itself.
    engine::Layer* world = nullptr;
    engine::Layer* screen = nullptr;
};

// Only the three hit-point bar nodes change layer. A hero's are on the screen in both modes tried;
// an enemy's are in the world, except in ModeFree and ModeArena, where they go to the screen too.
TEST_F(FighterLayers, BattleLayersHoldEveryNodeOnceAndTheEnemyHpBarOverHeadOutsideFreePlayAndArena) {
    struct Case {
        bool enemy;
        int mode;
        bool hpBarInWorld;
    };
    const Case cases[] = {
        {false, ModeStory, false}, {false, ModeFree, false},        {true, ModeStory, true}, {true, ModeSurvival, true},
        {true, ModeBoss1, true},   {true, ModeStoryTwoTimed, true}, {true, ModeFree, false}, {true, ModeArena, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enemy ? "enemy" : "hero") + " mode " + std::to_string(c.mode));
        Character* fighter =
            Character::create({Record("Hero"), "Class1", Centre(), c.enemy, c.mode, 0, false, FullOutfit()});
        fighter->AddToWorldLayer(world);
        fighter->AddToScreenLayer(screen);
        // The step must come after both Add calls and before the checks, so that a node left out
        // by both layers shows up.
        step();  // what no layer took would be freed here

        EXPECT_EQ(fighter->getParent(), world);
        const std::vector<engine::Node*> nodes = fighter->CompanionNodes();
        // The fixed count makes a newly added companion node fail here until its layer has been
        // decided.
        EXPECT_EQ(nodes.size(), 26u);
        for (engine::Node* node : nodes) EXPECT_TRUE(node->getParent() == world || node->getParent() == screen);
        // The casts give the braced list a single element type; with mixed pointer types the loop
        // would not compile.
        for (engine::Node* node :
             {static_cast<engine::Node*>(fighter->SpriteShadow), static_cast<engine::Node*>(fighter->SpriteHair),
              static_cast<engine::Node*>(fighter->SpriteZant), static_cast<engine::Node*>(fighter->LbHit)}) {
            EXPECT_EQ(node->getParent(), world);
        }
        for (engine::Node* node :
             {static_cast<engine::Node*>(fighter->SpriteAvatar), static_cast<engine::Node*>(fighter->BarKi),
              static_cast<engine::Node*>(fighter->LbHp), static_cast<engine::Node*>(fighter->BarCombo)}) {
            EXPECT_EQ(node->getParent(), screen);
        }
        for (engine::Node* bar :
             {static_cast<engine::Node*>(fighter->SpriteEmptyHp), static_cast<engine::Node*>(fighter->BarLostHp),
              static_cast<engine::Node*>(fighter->BarHp)}) {
            EXPECT_EQ(bar->getParent(), c.hpBarInWorld ? world : screen);
        }
        // Detaches this fighter's nodes, so that the next case starts on empty layers.
        world->removeAllChildren();
        screen->removeAllChildren();
    }
}

// Where two nodes have the same order, the one that arrived first is drawn first, so the sequence
// of the addChild calls is part of the look. The hero itself stands ninth of seventeen: shadow,
// hit marks and titles come before it, aura, beams and clothes after it.
TEST_F(FighterLayers, HeroWorldNodesArriveInTheBattleOrderSoSetAllOrderDecidesTies) {
    Character* hero = Character::create({Record("Hero"), "Class1", Centre(), false, ModeStory, 0, false, FullOutfit()});
    hero->AddToWorldLayer(world);
    const std::vector<engine::Node*> expected = {hero->SpriteShadow,    hero->SpriteFlash,  hero->SpriteDef,
                                                 hero->SpriteHit,       hero->SpriteFight,  hero->LbHit,
                                                 hero->SpriteTitleZant, hero->LbHeroSkill,  hero,
                                                 hero->SpriteAura,      hero->SpriteZant,   hero->SpriteZantNho,
                                                 hero->SpriteCauZant,   hero->SpriteFinish, hero->SpritePant,
                                                 hero->SpriteShirt,     hero->SpriteHair};
    std::vector<engine::Node*> children(world->getChildren().begin(), world->getChildren().end());
    EXPECT_EQ(children, expected);
}

// Most depths are the slot plus a fixed step, so a higher slot is drawn over a lower one. For slot
// 3 the body is at 5, the aura at 6, the bars at 7 and the beams at 8; for slot 0 the same nodes
// are at 2, 3, 4 and 5.
TEST_F(FighterLayers, TeamLayerDepthsFollowTheSlotAndTheSide) {
    struct Case {
        bool enemy;
        int slot;
    };
    for (const Case& c : {Case{false, 0}, Case{false, 3}, Case{true, 2}}) {
        SCOPED_TRACE(std::string(c.enemy ? "enemy" : "hero") + " slot " + std::to_string(c.slot));
        Character* fighter =
            Character::create({Record("Hero"), "Class1", Centre(), c.enemy, ModeTeam, 0, false, FullOutfit()});
        fighter->AddToTeamLayer(world, c.slot);
        const int i = c.slot;
        // The clothes share the body's depth, so their order of arrival decides. The shadow's 1
        // lies below the lowest body depth, 2. The hit label of a hero in slot 3 is at 3 + 101 =
        // 104, while an enemy's stays at 101 in slot 2 as well.
        const std::pair<engine::Node*, int> depths[] = {
            {fighter, i + 2},
            {fighter->SpritePant, i + 2},
            {fighter->SpriteHair, i + 2},
            {fighter->SpriteShirt, i + 2},
            {fighter->SpriteAvatar, i + 4},
            {fighter->SpriteEmptyHp, i + 4},
            {fighter->BarLostHp, i + 4},
            {fighter->BarHp, i + 4},
            {fighter->SpriteEmptyKi, i + 4},
            {fighter->BarLostKi, i + 4},
            {fighter->BarKi, i + 4},
            {fighter->LbHp, i + 4},
            {fighter->LbHit, c.enemy ? 101 : i + 101},
            {fighter->SpriteAura, i + 3},
            {fighter->SpriteShadow, 1},
            {fighter->SpriteFinish, i + 5},
            {fighter->SpriteZant, i + 5},
            {fighter->SpriteCauZant, i + 5},
            {fighter->SpriteZantNho, i + 5},
            {fighter->SpriteHit, 100},
            {fighter->SpriteDef, 100},
            {fighter->SpriteFight, 100},
            {fighter->SpriteTitleZant, 101},
            {fighter->LbHeroSkill, 101},
        };
        for (const auto& [node, depth] : depths) {
            EXPECT_EQ(node->getParent(), world);
            EXPECT_EQ(node->getLocalZOrder(), depth);
        }
        // The team battle has no flash and no combo bar.
        EXPECT_EQ(fighter->SpriteFlash->getParent(), nullptr);
        EXPECT_EQ(fighter->BarCombo->getParent(), nullptr);
        world->removeAllChildren();
    }
}

}  // namespace
