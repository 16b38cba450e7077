/*
 * Checks where the free map screen puts its nodes, in design coordinates around the centre 667,
 * 384. Some tests open the screen for a stored map and wait until the first chapter sequence has
 * ended; the as-built test looks before any time passes and then follows the entry animations.
 * Expected places come from tables, except in the twin test, which compares two chapters with each
 * other. A test that visits several chapters resets the director and stores the map before each
 * opening, since the stored map decides which chapter is built.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "maps/freemap_fixture.h"
#include "tests/maps/MapLayoutRows.h"

namespace {

// The frame size has to reach the base constructor, because it is fixed before SetUp runs. Tests
// that reset the director pass the same two constants, so the whole suite measures in one frame.
class FreeMapLayout : public FreeMapTest {
  protected:
    FreeMapLayout() : FreeMapTest(kLayoutFrameWidth, kLayoutFrameHeight) {}
};

// An offset from the centre, not a screen position: {-560, -230} means 107, 154.
struct Point {
    float x;
    float y;
};

// The path of each chapter as offsets from the centre: the eight main dots
// and the seven extra dots; portraits stand 100 above their dots (map 5 of
// chapters I and VII 104), star strips 40 below.
struct ChapterLayout {
    // First map ID of the chapter. Chapters are 15 IDs apart, eight main maps and seven extra
    // ones, so chapter VIII starts at 1 + 7 * 15 = 106.
    int firstId;
    const char* title;
    // Chapters with the same path need not share a picture: III and VI have equal dots but show
    // nen5.png and nen2.png.
    const char* picture;
    // The order is that of MapBt, not left to right. In chapter II the fourth dot is at +10 and
    // the fifth at -150, so sorting the row by x would break it.
    std::array<Point, 8> main;
    std::array<Point, 7> extra;
    float map5Rise;
};

TEST_F(FreeMapLayout, EveryChapterPlacesItsThirtyOneNodes) {
    // The first two chapters are written as position minus centre, the rest as finished offsets.
    // Both forms mean the same: 107 - 667 is the -560 that chapter VII starts with.
    const ChapterLayout chapters[] = {
        {1,
         "Chapter I",
         "nen1.png",
         {{{107 - 667, 0},
           {197 - 667, 154 - 384},
           {367 - 667, 284 - 384},
           {591 - 667, 334 - 384},
           {737 - 667, 164 - 384},
           {927 - 667, 344 - 384},
           {1107 - 667, 154 - 384},
           {1247 - 667, 374 - 384}}},
         {{{57 - 667, 244 - 384},
           {307 - 667, 184 - 384},
           {487 - 667, 264 - 384},
           {627 - 667, 214 - 384},
           {863 - 667, 224 - 384},
           {981 - 667, 234 - 384},
           {1237 - 667, 204 - 384}}},
         104},
        {16,
         "Chapter II",
         "nen4.png",
         {{{87 - 667, 334 - 384},
           {207 - 667, 154 - 384},
           {377 - 667, 344 - 384},
           {677 - 667, 0},
           {517 - 667, 164 - 384},
           {847 - 667, 184 - 384},
           {1067 - 667, 354 - 384},
           {1247 - 667, 174 - 384}}},
         {{{67 - 667, 194 - 384},
           {327 - 667, 224 - 384},
           {527 - 667, 424 - 384},
           {627 - 667, 254 - 384},
           {717 - 667, 164 - 384},
           {973 - 667, 244 - 384},
           {1137 - 667, 230 - 384}}},
         100},
        {31,
         "Chapter III",
         "nen5.png",
         {{{-580, -120}, {-390, -230}, {-240, -20}, {-80, -240}, {80, -90}, {260, 0}, {430, -70}, {590, -210}}},
         {{{-510, -220}, {-280, -140}, {-174, -154}, {30, -194}, {200, -104}, {324, -120}, {470, -190}}},
         100},
        {46,
         "Chapter IV",
         "nen3.png",
         {{{-580, -220}, {-420, -50}, {-250, -220}, {-80, -20}, {80, -220}, {260, 0}, {580, -20}, {450, -210}}},
         {{{-470, -170}, {-350, -160}, {-142, -140}, {-30, -160}, {214, -130}, {410, 40}, {580, -174}}},
         100},
        {61,
         "Chapter V",
         "nen6.png",
         {{{-580, -60}, {-430, -230}, {-290, -30}, {-70, -10}, {80, -220}, {260, 0}, {450, -210}, {580, -20}}},
         {{{-530, -180}, {-320, -150}, {-170, -100}, {-36, -150}, {250, -180}, {410, -40}, {580, -174}}},
         100},
        {76,
         "Chapter VI",
         "nen2.png",
         {{{-580, -120}, {-390, -230}, {-240, -20}, {-80, -240}, {80, -90}, {260, 0}, {430, -70}, {590, -210}}},
         {{{-510, -220}, {-280, -140}, {-174, -154}, {30, -194}, {200, -104}, {324, -120}, {470, -190}}},
         100},
        {91,
         "Chapter VII",
         "nen1.png",
         {{{-560, 0}, {-470, -230}, {-300, -100}, {-76, -50}, {70, -220}, {260, -40}, {440, -230}, {580, -10}}},
         {{{-610, -140}, {-360, -200}, {-180, -120}, {-40, -170}, {196, -160}, {314, -150}, {570, -180}}},
         104},
        {106,
         "Chapter VIII",
         "nen4.png",
         {{{-580, -50}, {-460, -230}, {-290, -40}, {10, 0}, {-150, -220}, {180, -200}, {400, -30}, {580, -210}}},
         {{{-600, -190}, {-340, -160}, {-140, 40}, {-40, -130}, {50, -220}, {306, -140}, {470, -154}}},
         100},
    };
    auto expectAt = [](const engine::Node* node, float dx, float dy, const std::string& what) {
        ExpectAtDesign(node, 667 + dx, 384 + dy, what);
    };
    for (const ChapterLayout& c : chapters) {
        SCOPED_TRACE(c.title);
        // Gives each chapter a fresh director, so nothing from the previous screen is left
        // running. The map ID is stored before the screen is opened, as the build depends on it.
        engine::test::ResetHeadlessDirector(kLayoutFrameWidth, kLayoutFrameHeight);
        store().setIntegerForKey(kUserLastFreeMap, c.firstId);
        // The nodes are moved into place during the chapter sequence, so measuring right after
        // open() would find them where they were made.
        FreeMap* map = openShown();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->LbChapter->getString(), c.title);
        EXPECT_EQ(map->BgChapter->getSprite()->getResourceName(), c.picture);
        for (size_t k = 0; k < 8; ++k) {
            const std::string n = std::to_string(k + 1);
            // Index 4 is map 5, the one portrait whose height differs between chapters.
            const float rise = k == 4 ? c.map5Rise : 100;
            expectAt(map->MapBt[k], c.main[k].x, c.main[k].y, "main dot " + n);
            expectAt(map->AvatarMap[k], c.main[k].x, c.main[k].y + rise, "portrait " + n);
            expectAt(map->StarMap[k], c.main[k].x, c.main[k].y - 40, "star strip " + n);
        }
        // Extra dots have no portrait or star strip, which gives 3 * 8 + 7 = 31 nodes.
        for (size_t j = 0; j < 7; ++j) {
            expectAt(map->MapAddBt[j], c.extra[j].x, c.extra[j].y, "extra dot " + std::to_string(j + 1));
        }
    }
}

// The build's nodes, the menu and the pop-ups as the player first sees them.
TEST_F(FreeMapLayout, TheScreenAsBuilt) {
    // Uses open() and not openShown(), since the rows below describe the state before any
    // animation has changed a scale, an opacity or a visibility.
    FreeMap* m = open();
    ASSERT_NE(m, nullptr);
    // The pair after each position is the scale. Zeros there are starting points of animations:
    // the detail panel at 0.85 x 0 and the message panel at 0 x 0 grow when they open. The title
    // band likewise starts at opacity 0 and is checked at 200 further down.
    const std::vector<LayoutRow> rows = {
        {"backdrop", m->BgMapScene, "BgMapScene.png", 667, 384, 1, 1, 0, 255, true},
        {"chapter picture", m->BgChapter, "", 667, 394, 1, 0.97f, 0, -1, true},
        {"title band", m->BgBlackTitle, "BgBlack.png", 667, 654, 1, 1.5f, 0, 0, true},
        {"title", m->LbChapter, "Chapter I", 667, 654, 1.1f, 1.1f, 0, 0, true},
        {"marker", m->SelectMapAdd, "SelectMapAdd.png", 667, 384, 0.9f, 0.9f, 100, -1, false},
        {"map menu", m->MenuMap, "", 0, 0, 1, 1, 0, -1, true},
        {"close", m->CloseBt, "CloseBt.png", 1292, 729, 0.75f, 0.75f, 0, -1, true},
        {"back arrow", m->MapBackBt, "MapBackBt.png", 127, 654, 1, 1, 0, -1, false},
        {"next arrow", m->MapNextBt, "MapNextBt.png", 1207, 654, 1, 1, 0, -1, false},
        {"detail menu", m->MenuDetail, "", 0, 0, 1, 1, 300, -1, true},
        {"detail close", m->CloseDetailBt, "CloseBt.png", 817, 584, 0.7f, 0.7f, 0, -1, false},
        {"fight", m->MapFightBt, "MapFightBt.png", 667, 126, 0.7f, 0.65f, 0, -1, false},
        {"message menu", m->MenuMessage, "", 0, 0, 1, 1, 110, -1, true},
        {"message dim", m->BgBlack, "BgBlack.png", 667, 384, 1, 20, 100, 60, false},
        {"message panel", m->BgMessage, "BgMessage.png", 667, 404, 0, 0, 100, -1, false},
        {"warning", m->Warning, "Warning.png", 667, 539, 0.65f, 0.65f, 100, -1, false},
        {"line 1", m->LbMessage1, "", 667, 444, 0.8f, 0.7f, 100, -1, false},
        {"line 2", m->LbMessage2, "", 667, 374, 0.8f, 0.7f, 100, -1, false},
        {"ok", m->OkBt, "OkBt.png", 667, 294, 1, 1, 0, -1, false},
        {"detail panel", m->BgDetailShop, "BgDetailShop.png", 667, 388, 0.85f, 0, 200, -1, false},
        {"detail portrait", m->AvatarDetail, "UnknowAvatar.png", 667, 504, 0.75f, 0.75f, 200, -1, false},
        {"border", m->BgBorder, "BgBorder.png", 667, 389, 0.85f, 0.75f, 200, -1, false},
        {"item", m->ItemDropImage, "WhiteGlove1Sao.png", 667, 267, 0.6f, 0.6f, 200, -1, false},
        {"item drop", m->LbItemDrop, "Item Drop", 667, 389, 0.75f, 0.65f, 200, -1, false},
        {"money", m->LbMoney, "50", 687, 344, 0.65f, 0.55f, 200, -1, false},
        {"money sign", m->StarBar, "StarBar.png", 707, 344, 0.65f, 0.65f, 200, -1, false},
        {"exp", m->LbExp, "100", 689, 187, 0.65f, 0.55f, 200, -1, false},
        {"exp sign", m->ExpBarText, "ExpBarText.png", 712, 187, 0.7f, 0.75f, 200, -1, false},
    };
    for (const LayoutRow& row : rows) ExpectLayout(row);
    EXPECT_EQ(m->BgChapter->getMidpoint(), engine::Vec2(0, 0)) << "the picture is revealed from its left edge";
    // Change on x only: the picture keeps its full height while its width is revealed.
    EXPECT_EQ(m->BgChapter->getBarChangeRate(), engine::Vec2(1, 0));
    // Anchored at the right edge, so a longer amount grows to the left and does not run into the
    // sign that stands at 707.
    EXPECT_EQ(m->LbMoney->getAnchorPoint(), engine::Vec2(1, 0.5f));
    EXPECT_EQ(m->LbExp->getAnchorPoint(), engine::Vec2(1, 0.5f));
    // Dots start with no width and portraits with no height, so neither can be seen until the
    // chapter sequence opens them.
    for (const engine::Node* node : m->MapBt) EXPECT_EQ(node->getScaleX(), 0);
    for (const engine::Node* node : m->AvatarMap) EXPECT_EQ(node->getScaleY(), 0);
    // Where the dots and the avatars are made, before any chapter moves them.
    const DesignSize frame = DesignSize::Current();
    EXPECT_EQ(m->MapAddBt[4]->getPosition(), frame.Point(861, 224)) << "dot 5";
    EXPECT_EQ(m->MapAddBt[3]->getPosition(), frame.Point(627, 214)) << "dot 4";
    // Each portrait is made 20 above its final place in chapter I: map 1 starts at 504 and ends at
    // 384 + 100 = 484, and map 5 starts at 288 and ends at 268. The x values are already final.
    const float avatarY[] = {504, 274, 404, 454, 288, 464, 274, 494};
    const float avatarX[] = {107, 197, 367, 591, 737, 927, 1107, 1247};
    for (size_t k = 0; k < m->AvatarMap.size(); ++k) {
        EXPECT_EQ(m->AvatarMap[k]->getPosition(), frame.Point(avatarX[k], avatarY[k])) << "avatar " << k + 1;
    }
    // The entry animations: the picture's wipe from 0.2 s to 1.2 s, the band to 200 from 0.2 s in 0.5 s.
    advance(0.2f);
    EXPECT_NEAR(m->BgChapter->getPercentage(), 0.0f, 0.2f) << "the wipe starts from nothing at 0.2 s";
    advance(0.5f);
    // At 0.7 s the wipe has run 0.5 s of its 1.0 s, hence 50 percent, and the band has just
    // finished its fade. The margins allow for frame steps that do not end exactly there.
    EXPECT_NEAR(m->BgChapter->getPercentage(), 50.0f, 0.2f);
    EXPECT_NEAR(m->BgBlackTitle->getOpacity(), 200, 1);
    advance(0.55f);
    // At 1.25 s the wipe is over, so the full value is expected without the wider margin.
    EXPECT_FLOAT_EQ(m->BgChapter->getPercentage(), 100.0f);
}

// Chapters VI, VII and VIII walk the paths of chapters III, I and II: every
// one of the 31 nodes stands where its twin's does.
TEST_F(FreeMapLayout, LaterChaptersShareTheirTwinsPaths) {
    // Returns copies of the positions, which stay valid when the next call resets the director and
    // replaces the screen. The four groups are always collected in the same order, so equal
    // indexes mean the same node in both chapters.
    auto positions = [this](int firstId) {
        engine::test::ResetHeadlessDirector(kLayoutFrameWidth, kLayoutFrameHeight);
        store().setIntegerForKey(kUserLastFreeMap, firstId);
        FreeMap* map = openShown();
        std::vector<engine::Vec2> at;
        for (const engine::Node* node : map->MapBt) at.push_back(node->getPosition());
        for (const engine::Node* node : map->AvatarMap) at.push_back(node->getPosition());
        for (const engine::Node* node : map->StarMap) at.push_back(node->getPosition());
        for (const engine::Node* node : map->MapAddBt) at.push_back(node->getPosition());
        return at;
    };
    const std::pair<int, int> twins[] = {{76, 31}, {91, 1}, {106, 16}};  // VI-III, VII-I, VIII-II
    for (const auto& [later, earlier] : twins) {
        SCOPED_TRACE(later);
        const std::vector<engine::Vec2> a = positions(later);
        const std::vector<engine::Vec2> b = positions(earlier);
        // Guards against a comparison of two empty or short lists, which could be equal without
        // proving anything.
        ASSERT_EQ(a.size(), 31u);
        EXPECT_EQ(a, b);
    }
    // And the others do not: chapters I and II differ somewhere.
    EXPECT_NE(positions(1), positions(16));
}

}  // namespace

namespace {

// The detail pop-up grows from 0.85 x 0 to 0.85 x 0.91 in 0.2 s and closes
// back to 0.85 x 0, so every opening grows it from nothing again.
TEST_F(FreeMapLayout, TheDetailGrowsFromNothingEachTime) {
    FreeMap* m = openShown();
    // The second round is the real test: it starts from whatever the first closing left behind.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(touchNode(m->MapBt[0])) << round;
        advance(0.1f);
        // Half of the 0.2 s has passed, so the height is 0.91 / 2 = 0.455. The wider tolerance
        // covers a frame that falls a little before or after the middle.
        ExpectDesignScale(m->BgDetailShop, 0.85f, 0.455f, "halfway at 0.1 s", 0.03f);
        advance(0.15f);
        ExpectDesignScale(m->BgDetailShop, 0.85f, 0.91f, "grown");
        // Checked before the touch, so that a button that is not live yet is reported apart from a
        // touch that fails.
        ASSERT_TRUE(usable(m->CloseDetailBt)) << round;
        ASSERT_TRUE(touchNode(m->CloseDetailBt)) << round;
        advance(0.25f);
        EXPECT_FALSE(m->BgDetailShop->isVisible()) << round;
        // Being hidden is not enough: a panel hidden at full height would appear at once on the
        // next opening instead of growing.
        ExpectDesignScale(m->BgDetailShop, 0.85f, 0.0f, "closed");
    }
}

}  // namespace
