/*
 * Builds the battle scene in one mode after another and compares its HUD with a table of expected
 * nodes, then checks the points where the fighters' own HUD pieces enter and rest. Rows gives each
 * node's getter, modes and start values in design units of a 1334 x 768 screen, and the test
 * scales them to the visible size before comparing. The battle takes its mode from the settings,
 * so the mode has to be written before the scene is made. The order of the rows is checked too,
 * because it stands for the drawing order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BattleSceneTest.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace {

// The battle HUD as its builder leaves it, before the first frame: every
// node's picture or font, place, scale, depth and start state, by mode.
class HudLayout : public BattleSceneTest {};

// Decides both the parent a node must have and how its dx is read: World nodes hang in LayerBattle
// and count x from the left edge, Menu nodes in MenuGame and Screen nodes in the scene itself,
// both from the centre.
enum class Layer { Screen, Menu, World };

// The modes a node is made in.
const std::set<int> kAll = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14};
// Modes with the wide stage. They get the second backdrop and two more effect strips, and the
// check of the stage pictures uses this set to choose their place.
const std::set<int> kWide = {5, 7, 9, 10, 11, 12, 13, 14};
// Survival is in this set as well, though its clock starts from 0 and not from 99.
const std::set<int> kClocked = {3, 4, 5, 6, 7};
const std::set<int> kSurvival = {6};
const std::set<int> kArena = {7};
const std::set<int> kTwoHeroes = {2, 4, 9, 10, 11, 12, 13, 14};
// A part of kTwoHeroes: the other modes with a change button have no player marker.
const std::set<int> kMarker = {2, 4};

struct Row {
    const char* name;
    // Reads the node from the scene under test. Null is a valid answer and is what a mode outside
    // the row's set has to give.
    std::function<engine::Node*(GameScene*)> node;
    std::set<int> modes;
    Layer layer;
    const char* picture;  // picture, bar picture or font file
    // A null text marks the clock label, whose start text depends on the mode.
    const char* text;     // a label's text ("" for the rest)
    float dx, dy;         // design offset from the centre (world: dx from the layer's left edge)
    float sx, sy;         // design scale
    int z;
    bool visible;
    int opacity;  // -1: not given
    int enabled;  // menu items: 1 enabled, 0 disabled; -1 for the rest
};

// Turns a member name into a getter without captures, so that the table can be static and serve
// each new scene.
#define NODE(member) [](GameScene* b) -> engine::Node* { return b->member; }
// The size is checked first, so a chain that is too short shows up as a missing node and not as a
// read past its end.
#define BAR(i) [](GameScene* b) -> engine::Node* { return b->ActionBar.size() > (i) ? b->ActionBar[i] : nullptr; }

// Built on the first call and shared by all modes. Rows with the same parent and depth must stay
// in the order in which the builder makes the nodes, so sorting or regrouping them can fail the
// test.
const std::vector<Row>& Rows() {
    // The values are those before any action has run, which is why nodes can be visible and still
    // not show: the pad has scale 0, and the battle banner has scale 20 at opacity 0. For menu
    // items z counts inside the menu, which itself lies at 9999. A negative scale mirrors the
    // picture, as for the second backdrop.
    static const std::vector<Row> rows = {
        // Special-attack backdrops and strips, in the world.
        {"SpecialBg1", NODE(SpecialBg1), kAll, Layer::World, "specialBg.png", "", 655, -230, 1.1f, 0, 0, true, -1, -1},
        {"SpecialBg2", NODE(SpecialBg2), kWide, Layer::World, "specialBg.png", "", 1935, -230, -1.1f, 0, 0, false, -1,
         -1},
        {"SpecEffect1", NODE(SpecEffect1), kAll, Layer::World, "BgSpecEffect.png", "", 667, -200, 1, 0.5f, 0, false, -1,
         -1},
        {"SpecEffect2", NODE(SpecEffect2), kAll, Layer::World, "BgSpecEffect.png", "", 2123, -200, 1, 0.5f, 0, false,
         -1, -1},
        {"SpecEffect3", NODE(SpecEffect3), kWide, Layer::World, "BgSpecEffect.png", "", 3579, -200, 1, 0.5f, 0, false,
         -1, -1},
        {"SpecEffect4", NODE(SpecEffect4), kWide, Layer::World, "BgSpecEffect.png", "", 5035, -200, 1, 0.5f, 0, false,
         -1, -1},
        // Overlays and banners.
        {"BgBlackSkill", NODE(BgBlackSkill), kAll, Layer::Screen, "BgBlack.png", "", 0, 0, 1, 20, 0, false, 100, -1},
        {"ImgBattle", NODE(ImgBattle), kAll, Layer::Screen, "Battle.png", "", 0, -80, 20, 20, 9999, true, 0, -1},
        {"ImgGoes", NODE(ImgGoes), kAll, Layer::Screen, "Goes.png", "", 577, 110, 1, 1, 9999, false, 0, -1},
        // The pause panel, under the HUD menu.
        {"BgPause", NODE(BgPause), kAll, Layer::Screen, "BgBlack.png", "", 0, 0, 1, 20, 9999, false, 70, -1},
        {"BgPauseMessage", NODE(BgPauseMessage), kAll, Layer::Screen, "BgMessage.png", "", 0, -10, 1, 0, 9999, false,
         -1, -1},
        {"LbPause", NODE(LbPause), kAll, Layer::Screen, "fonts/GoldFont.fnt", "Pause Game", 0, 105, 0.95f, 1, 9999,
         false, -1, -1},
        // The pad.
        {"GamePad", NODE(GamePad), kAll, Layer::Screen, "GamePad.png", "", -420, -180, 0, 0, 9999, true, 150, -1},
        {"PadButton", NODE(PadButton), kAll, Layer::Screen, "GamePadBt.png", "", -420, -180, 0, 0, 9998, true, 150, -1},
        // Action buttons.
        {"BtAttack", NODE(BtAttack), kAll, Layer::Menu, "F.png", "", 550, -260, 0, 0, 0, true, 255, 1},
        {"BtComboSpec", NODE(BtComboSpec), kAll, Layer::Menu, "C.png", "", 370, -290, 1, 1, 0, false, 0, 0},
        {"BtCombo1", NODE(BtCombo1), kAll, Layer::Menu, "Combo1Bt.png", "", 370, -290, 1, 1, 0, false, 0, 0},
        {"BtCombo2", NODE(BtCombo2), kAll, Layer::Menu, "Combo2Bt.png", "", 370, -290, 1, 1, 0, false, 0, 0},
        {"BtCombo3", NODE(BtCombo3), kAll, Layer::Menu, "Combo3Bt.png", "", 370, -290, 1, 1, 0, false, 0, 0},
        {"BtKi", NODE(BtKi), kAll, Layer::Screen, "E.png", "", 570, -80, 0, 0, 9999, false, 255, -1},
        {"KiCoolDown", NODE(KiCoolDown), kAll, Layer::Screen, "CoolDownBt.png", "", 570, -80, 0.9f, 0.9f, 9999, true, 0,
         -1},
        {"BtHighTrans", NODE(BtHighTrans), kAll, Layer::Menu, "Trans5.png", "", 570, -70, 1, 1, 0, false, 0, 0},
        {"BtLowTrans", NODE(BtLowTrans), kAll, Layer::Menu, "Trans1.png", "", 570, -70, 1, 1, 0, false, 0, 0},
        {"BtDef", NODE(BtDef), kAll, Layer::Menu, "DefBt.png", "", 410, -130, 1, 1, 0, false, 0, 0},
        {"BtSkill", NODE(BtSkill), kAll, Layer::Screen, "S.png", "", 410, -130, 1, 1, 9999, false, 0, -1},
        {"BtSkillC", NODE(BtSkillC), kAll, Layer::Menu, "Spec3.png", "", 410, -130, 1, 1, 9999, false, 0, 0},
        {"BtSkillB", NODE(BtSkillB), kAll, Layer::Menu, "Spec2.png", "", 410, -130, 1, 1, 9999, false, 0, 0},
        {"BtSkillA", NODE(BtSkillA), kAll, Layer::Menu, "Spec1.png", "", 410, -130, 1, 1, 9999, false, 0, 0},
        {"SkillBCool", NODE(SkillBCool), kAll, Layer::Screen, "Spec2Cool.png", "", 410, -130, 1, 1, 9999, false, -1,
         -1},
        {"SkillCCool", NODE(SkillCCool), kAll, Layer::Screen, "Spec3Cool.png", "", 410, -130, 1, 1, 9999, false, -1,
         -1},
        {"BtResume", NODE(BtResume), kAll, Layer::Menu, "PauseBt.png", "", -200, -30, 1.2f, 1.2f, 0, false, -1, 0},
        {"BtReplay", NODE(BtReplay), kAll, Layer::Menu, "ReplayBt.png", "", 0, -30, 1.2f, 1.2f, 0, false, -1, 0},
        {"BtHome", NODE(BtHome), kAll, Layer::Menu, "HomeBt.png", "", 200, -30, 1.2f, 1.2f, 0, false, -1, 0},
        {"BtPause", NODE(BtPause), kAll, Layer::Menu, "PauseBt.png", "", 0, 300, 1.2f, 1.2f, 0, false, -1, 0},
        // The combo-chain indicator.
        {"ActionBar0", BAR(0), kAll, Layer::Screen, "F.png", "", -400, 195, 0.37f, 0.37f, 9999, false, -1, -1},
        {"ActionBar1", BAR(1), kAll, Layer::Screen, "F.png", "", -330, 195, 0.37f, 0.37f, 9999, false, -1, -1},
        {"ActionBar2", BAR(2), kAll, Layer::Screen, "F.png", "", -260, 195, 0.37f, 0.37f, 9999, false, -1, -1},
        {"ActionBar3", BAR(3), kAll, Layer::Screen, "F.png", "", -190, 195, 0.37f, 0.37f, 9999, false, -1, -1},
        {"ActionBar4", BAR(4), kAll, Layer::Screen, "F.png", "", -120, 195, 0.37f, 0.37f, 9999, false, -1, -1},
        {"ActionBar5", BAR(5), kAll, Layer::Screen, "C.png", "", -50, 195, 0.37f, 0.37f, 9999, false, -1, -1},
        // By mode.
        {"LbTime", NODE(LbTime), kClocked, Layer::Screen, "fonts/HitText.fnt", nullptr, 0, 200, 2.3f, 2, 9999, true, 0,
         -1},
        {"BgRound", NODE(BgRound), kSurvival, Layer::Screen, "BgRound.png", "", 0, 0, 1, 0, 9999, false, 0, -1},
        {"LbRound", NODE(LbRound), kSurvival, Layer::Screen, "fonts/GoldFont.fnt", "Round 1", 0, 0, 20, 20, 9999, false,
         0, -1},
        {"LbExpScore", NODE(LbExpScore), kSurvival, Layer::Screen, "fonts/ComboFont.fnt", "Exp Score", 500, 330, 0.7f,
         0.7f, 9999, false, 0, -1},
        {"LbExpValue", NODE(LbExpValue), kSurvival, Layer::Screen, "fonts/PinkFont.fnt", "0", 500, 260, 1, 1, 9999,
         false, 0, -1},
        {"LbEnemy", NODE(LbEnemy), kSurvival, Layer::Screen, "fonts/ComboFont.fnt", "Enemy", 230, 330, 0.7f, 0.7f, 9999,
         false, 0, -1},
        {"LbEnemyCount", NODE(LbEnemyCount), kSurvival, Layer::Screen, "fonts/HitText.fnt", "0", 230, 260, 1, 1, 9999,
         false, 0, -1},
        {"LbScore", NODE(LbScore), kArena, Layer::Screen, "fonts/GoldFont.fnt", "100", 550, 113, 1, 1, 9999, true, 0,
         -1},
        {"ScoreBar", NODE(ScoreBar), kArena, Layer::Screen, "StarBar.png", "", 580, 115, 1.1f, 1.1f, 9999, true, 0, -1},
        {"BtChange", NODE(BtChange), kTwoHeroes, Layer::Menu, "ChangeBt.png", "", 550, 300, 1, 1, 0, false, -1, 0},
        {"LbPlayer", NODE(LbPlayer), kMarker, Layer::Screen, "fonts/ComboFont.fnt", "1P", 0, 0, 0.6f, 0.65f, 9998,
         false, -1, -1},
        // Combo feedback.
        {"SkillNameBar", NODE(SkillNameBar), kAll, Layer::Screen, "BgSkill.png", "", 0, 150, 1, 1, 9999, true, 0, -1},
        {"LbNameSkill", NODE(LbNameSkill), kAll, Layer::Screen, "fonts/ComboFont.fnt", "COMBO", 0, -90, 20, 20, 9999,
         true, 0, -1},
        {"ComboTimeBar", NODE(ComboTimeBar), kAll, Layer::Screen, "BgHitCombo.png", "", -510, 102, 1.05f, 1, 9999, true,
         0, -1},
        {"LbHitCount", NODE(LbHitCount), kAll, Layer::Screen, "fonts/RedFont.fnt", "1", -530, 115, 1.1f, 0, 9999, true,
         0, -1},
        {"LbHits", NODE(LbHits), kAll, Layer::Screen, "fonts/RedFont.fnt", "Hits", -530, 112, 1.1f, 0, 9999, true, 0,
         -1},
    };
    return rows;
}

#undef NODE
#undef BAR

// Asks for the type in turn, because each kind of node keeps its file name elsewhere: a label
// answers with its font, a bar with the sprite inside it. A bar without a sprite or a node of
// another type gives an empty string, which no row expects.
std::string PictureOf(const engine::Node* node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) return label->getBMFontFilePath();
    if (const auto* bar = dynamic_cast<const engine::ProgressTimer*>(node)) {
        return bar->getSprite() != nullptr ? bar->getSprite()->getResourceName() : "";
    }
    if (const auto* item = dynamic_cast<const engine::MenuItemImage*>(node)) return item->getNormalImageName();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) return sprite->getResourceName();
    return "";
}

}  // namespace

TEST_F(HudLayout, EveryNodeOfTheBuilderByMode) {
    // A mode added here must also be in the sets above. In a mode that no set names, each row
    // would expect its node to be missing.
    for (const int mode : {ModeStory, ModeStoryTwo, ModeStoryTimed, ModeStoryTwoTimed, ModeFree, ModeSurvival,
                           ModeArena, ModeBoss1, ModeBoss6}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        // An empty scene takes over first and one step carries the change out, so the last battle
        // is no longer the running scene when the next mode is written.
        director()->replaceScene(engine::Scene::create());
        step();
        // Has to come before createScene, since this setting is all that tells the new battle its
        // mode.
        settings().setIntegerForKey(kUserModeGame, mode);
        director()->replaceScene(GameScene::createScene());
        // The scene change of the next frame; no action of the battle has run yet.
        director()->mainLoop(0.0f);
        GameScene* battle = Battle();
        ASSERT_NE(battle, nullptr);
        const engine::Size size = director()->getVisibleSize();
        const engine::Vec2 origin = director()->getVisibleOrigin();
        // Width and height scale apart, so on a screen of other proportions the pictures are
        // stretched: a visible size of 667 x 768 gives kx 0.5 and ky 1.
        const float kx = size.width / 1334.0f, ky = size.height / 768.0f;
        // Node positions are relative to their parent, yet they are compared below with screen
        // points. That holds only while the layer and the menu both lie at the origin.
        ASSERT_EQ(battle->LayerBattle->getPosition(), engine::Vec2(0.0f, 0.0f));
        EXPECT_EQ(battle->MenuGame->getPosition(), engine::Vec2(0.0f, 0.0f));
        EXPECT_EQ(battle->MenuGame->getLocalZOrder(), 9999);

        // Among siblings of one depth the drawing order is the order of making.
        std::map<std::pair<const engine::Node*, int>, long> lastIndex;
        // Compares a node's index among its siblings with that of the previous row of the same
        // parent and depth, and remembers it for the next. The attack button and the first combo
        // button share the menu at depth 0, so the second must have the higher index; the skill
        // buttons at 9999 form a group of their own. The map is new for each mode.
        const auto madeInOrder = [&lastIndex](const engine::Node* node) {
            const auto& siblings = node->getParent()->getChildren();
            const long index = std::find(siblings.begin(), siblings.end(), node) - siblings.begin();
            const auto key = std::make_pair(node->getParent(), node->getLocalZOrder());
            const auto last = lastIndex.find(key);
            // The first node of a group has nothing to be compared with.
            if (last != lastIndex.end()) {
                EXPECT_GT(index, last->second) << "made in the order of the table";
            }
            lastIndex[key] = index;
        };
        for (const Row& row : Rows()) {
            SCOPED_TRACE(row.name);
            engine::Node* node = row.node(battle);
            // The node must really be absent and not merely hidden. The rest of the loop reads
            // through the pointer, so the row ends here.
            if (row.modes.count(mode) == 0) {
                EXPECT_EQ(node, nullptr) << "not made in this mode";
                continue;
            }
            // A missing node ends the whole test, later modes included, as the checks below would
            // read through null.
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(PictureOf(node), row.picture);
            if (row.text == nullptr) {
                // The cast relies on the table: rows with a null or a non-empty text are all
                // labels.
                EXPECT_EQ(static_cast<engine::Label*>(node)->getString(), mode == ModeSurvival ? "0" : "99");
            } else if (*row.text != '\0') {
                EXPECT_EQ(static_cast<engine::Label*>(node)->getString(), row.text);
            }
            // Both readings take y from the centre and add the visible origin; only x differs. At
            // 1334 x 768 with no origin the attack button (550, -260) lies at (1217, 124), and the
            // first backdrop (655, -230) at (655, 154).
            const engine::Vec2 at = row.layer == Layer::World
                                        ? engine::Vec2(origin.x + size.width * row.dx / 1334.0f,
                                                       origin.y + size.height / 2 + size.height * row.dy / 768.0f)
                                        : engine::Vec2(origin.x + size.width / 2 + size.width * row.dx / 1334.0f,
                                                       origin.y + size.height / 2 + size.height * row.dy / 768.0f);
            EXPECT_NEAR(node->getPositionX(), at.x, 0.01f);
            EXPECT_NEAR(node->getPositionY(), at.y, 0.01f);
            // A tolerance is needed because the scale is a product of floats; exact equality would
            // depend on the order of the factors.
            EXPECT_NEAR(node->getScaleX(), row.sx * kx, 1e-4f);
            EXPECT_NEAR(node->getScaleY(), row.sy * ky, 1e-4f);
            EXPECT_EQ(node->getLocalZOrder(), row.z);
            EXPECT_EQ(node->isVisible(), row.visible);
            // Rows with -1 leave the opacity open, so a change of it there goes unnoticed.
            if (row.opacity >= 0) {
                EXPECT_EQ(node->getOpacity(), row.opacity);
            }
            const engine::Node* parent = node->getParent();
            // Order is checked in each layer, after the parent, because the index only means
            // something among the right siblings.
            switch (row.layer) {
                case Layer::World:
                    EXPECT_EQ(parent, battle->LayerBattle);
                    madeInOrder(node);
                    break;
                case Layer::Menu: {
                    EXPECT_EQ(parent, battle->MenuGame);
                    // Only menu items can be enabled or disabled, so the type is asserted before
                    // the state is read.
                    const auto* item = dynamic_cast<engine::MenuItemImage*>(node);
                    ASSERT_NE(item, nullptr);
                    EXPECT_EQ(item->isEnabled(), row.enabled == 1);
                    madeInOrder(node);
                    break;
                }
                case Layer::Screen: {
                    EXPECT_EQ(parent, battle);
                    madeInOrder(node);
                    break;
                }
            }
        }
        // The two copies of the stage picture: the narrow stage's first copy
        // at x 1136 (no visible origin on x), 18 units above the centre.
        const bool wide = kWide.count(mode) != 0;
        // At a width of 1334 with no origin the wide stage starts at 667 and the narrow one at
        // 1136.
        const float x1 = wide ? origin.x + size.width / 2 : size.width * 1136.0f / 1334.0f;
        const float y = origin.y + size.height / 2 + (wide ? 0.0f : size.height * 18.0f / 768.0f);
        // The second copy lies one spacing of 2271 design units to the right: 2938 on the wide
        // stage, 3407 on the narrow one.
        for (const auto& [copy, x] : {std::pair{battle->BackGround1, x1},
                                      std::pair{battle->BackGround2, x1 + size.width * 2271.0f / 1334.0f}}) {
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->getParent(), battle->LayerBattle);
            EXPECT_EQ(copy->getLocalZOrder(), 0);
            EXPECT_NEAR(copy->getPositionX(), x, 0.01f);
            EXPECT_NEAR(copy->getPositionY(), y, 0.01f);
            EXPECT_NEAR(copy->getScaleX(), kx, 1e-4f);
            // The stage picture is a quarter taller than its scale on x would make it.
            EXPECT_NEAR(copy->getScaleY(), 1.25f * ky, 1e-4f);
        }
        // Which picture it is stays open here; the two copies just have to match, since they
        // continue each other when the stage scrolls.
        EXPECT_EQ(battle->BackGround1->getResourceName(), battle->BackGround2->getResourceName());

        // Bars and anchors the rows do not carry.
        EXPECT_EQ(battle->LbHitCount->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
        // Number and word both stand at dx -530 and are anchored on facing sides, so the count
        // grows to the left and never runs into the word.
        EXPECT_EQ(battle->LbHits->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
        // The score label exists in the arena only and is null in the other modes.
        if (battle->LbScore != nullptr) {
            EXPECT_EQ(battle->LbScore->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
        }
        // The covers of the cooling skills start full and change in height only, with the midpoint
        // at the top edge.
        for (const engine::ProgressTimer* cover : {battle->SkillBCool, battle->SkillCCool}) {
            EXPECT_EQ(cover->getType(), engine::ProgressTimer::Type::BAR);
            EXPECT_EQ(cover->getMidpoint(), engine::Vec2(0.0f, 1.0f));
            EXPECT_EQ(cover->getBarChangeRate(), engine::Vec2(0.0f, 1.0f));
            EXPECT_FLOAT_EQ(cover->getPercentage(), 100.0f);
        }
        // These two start empty and have the midpoint at the bottom edge, the opposite of the
        // covers above.
        for (const engine::ProgressTimer* bar : {battle->SkillNameBar, battle->ComboTimeBar}) {
            EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::BAR);
            EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0.0f, 0.0f));
            EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(0.0f, 1.0f));
            EXPECT_FLOAT_EQ(bar->getPercentage(), 0.0f);
        }
    }
}

// Where each HUD piece of a fighter enters and rests, by side and slot, as
// design points: the slot functions of the screen.
TEST_F(HudLayout, SlotPointsOfEveryPieceBySideAndSlot) {
    // A mode with two heroes, to go with the points of the second hero's slot.
    settings().setIntegerForKey(kUserModeGame, ModeStoryTwo);
    runScene(GameScene::createScene());
    GameScene* battle = Battle();
    ASSERT_NE(battle, nullptr);
    using Slot = engine::Vec2 (GameScene::*)(int, bool);
    // Hides the Row of the HUD table inside this test. The three points are for hero slot 0, for
    // the other hero slots and for the enemies.
    struct Row {
        const char* name;
        Slot function;
        engine::Vec2 first, other, enemy;
    };
    // Design points counted from the lower left corner. The first five functions give points off
    // the screen, with x below 0 for heroes and above 1334 for enemies; the Move ones give the
    // resting places. An enemy's point mirrors the first hero's: 1334 - 387 = 947 at the same
    // height. The second hero enters at the first one's x, slightly higher, and rests further
    // right. A piece moved on one side therefore needs its mirrored number changed too.
    const Row rows[] = {
        {"GetLocalLabel", &GameScene::GetLocalLabel, {-123, 694}, {-123, 699}, {1457, 694}},
        {"GetLocalProgress", &GameScene::GetLocalProgress, {-123, 694}, {-123, 699}, {1457, 694}},
        {"GetLocalIcon", &GameScene::GetLocalIcon, {-363, 664}, {-363, 679}, {1697, 664}},
        {"GetLocalKiProgress", &GameScene::GetLocalKiProgress, {-163, 634}, {-163, 659}, {1497, 634}},
        {"GetLocalComboProg", &GameScene::GetLocalComboProg, {-429, 664}, {-429, 679}, {1763, 664}},
        {"GetLocalLabelMove", &GameScene::GetLocalLabelMove, {387, 694}, {1027, 699}, {947, 694}},
        {"GetLocalProgressMove", &GameScene::GetLocalProgressMove, {387, 694}, {1027, 699}, {947, 694}},
        {"GetLocalIconMove", &GameScene::GetLocalIconMove, {147, 664}, {857, 679}, {1187, 664}},
        {"GetLocalKiProgressMove", &GameScene::GetLocalKiProgressMove, {347, 634}, {987, 659}, {987, 634}},
        {"GetLocalComboProgMove", &GameScene::GetLocalComboProgMove, {81, 664}, {815, 679}, {1253, 664}},
    };
    const engine::Size size = director()->getVisibleSize();
    // Unlike in the test above the visible origin is not added: these functions are expected to
    // scale by the visible size alone.
    const auto design = [&size](const engine::Vec2& p) {
        return engine::Vec2(p.x * size.width / 1334.0f, p.y * size.height / 768.0f);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto expectAt = [&](int slot, bool enemy, const engine::Vec2& point) {
            // Calls the row's function through a member pointer, so all ten must keep the same
            // signature of slot and side.
            const engine::Vec2 got = (battle->*row.function)(slot, enemy);
            const engine::Vec2 want = design(point);
            EXPECT_NEAR(got.x, want.x, 0.01f) << "slot " << slot << " enemy " << enemy;
            EXPECT_NEAR(got.y, want.y, 0.01f) << "slot " << slot << " enemy " << enemy;
        };
        expectAt(0, false, row.first);
        expectAt(1, false, row.other);
        // Slot 4 shows that the second column is not for slot 1 alone: a hero slot other than 0
        // gets the same point.
        expectAt(4, false, row.other);
        expectAt(0, true, row.enemy);
        // For enemies the slot number makes no difference, so slot 3 lands on the point of slot 0.
        expectAt(3, true, row.enemy);
    }
}
