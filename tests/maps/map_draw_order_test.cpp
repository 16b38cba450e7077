#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "maps/ArenaMap.h"
#include "maps/BossMap.h"
#include "maps/FreeMap.h"
#include "maps/TeamMap.h"
#include "tests/maps/MapSceneTest.h"

namespace {

using MapDrawOrder = MapSceneTest;

struct Drawn {
    const char* what;
    const engine::Node* node;
};

// Each node of `bottomUp` is drawn over the one before it.
void ExpectDrawnBottomUp(const std::vector<Drawn>& bottomUp) {
    for (size_t k = 1; k < bottomUp.size(); ++k) {
        EXPECT_TRUE(map_checks::DrawnOver(bottomUp[k].node, bottomUp[k - 1].node))
            << bottomUp[k].what << " over " << bottomUp[k - 1].what;
        EXPECT_FALSE(map_checks::DrawnOver(bottomUp[k - 1].node, bottomUp[k].node))
            << bottomUp[k - 1].what << " under " << bottomUp[k].what;
    }
}

// Backdrop, page, boss and shadow; the lock dimmer; title band, title and
// card; lock text and the main menu; the box; its buttons and Fight; the
// glow over everything.
TEST_F(MapDrawOrder, BossMapFromTheBackdropToTheGlow) {
    BossMap* b = open<BossMap>();
    ASSERT_NE(b, nullptr);
    ExpectDrawnBottomUp({{"backdrop", b->BgMapScene},
                         {"page", b->BgPage},
                         {"boss", b->BossImage},
                         {"shadow", b->BossShadow},
                         {"lock dimmer", b->BgBlackLock},
                         {"title band", b->BgBlackTitle},
                         {"title", b->LbTitle},
                         {"panel behind the card", b->BgProMap},
                         {"card", b->BgInfoMapLeft},
                         {"cost", b->StarBarCost},
                         {"close", b->CloseBt},
                         {"lock text", b->LbLock},
                         {"box dimmer", b->BgBlack},
                         {"box panel", b->BgMessage},
                         {"sign", b->Warning},
                         {"line", b->LbMessage2},
                         {"ok", b->OkBt},
                         {"fight", b->FightBt},
                         {"glow", b->FightBtGlow}});
}

// The cards, then their opponents and stars over them; the dim layers over
// the cards, the band over the dim; the large star and the pop-up over both,
// its buttons on top; the pop-up's stars over their zero-star picture and
// the heading over its strip.
TEST_F(MapDrawOrder, ArenaCardsDimsAndPopUp) {
    ArenaMap* a = open<ArenaMap>();
    ASSERT_NE(a, nullptr);
    ExpectDrawnBottomUp({{"backdrop", a->BgMapScene},
                         {"panel", a->BgScene},
                         {"legend card", a->LegendBt},
                         {"first normal opponent", a->EnemyNormal[0]},
                         {"last legend opponent", a->EnemyLegend[7]},
                         {"dim", a->BgBlack},
                         {"band", a->BgBlackLevel},
                         {"pop-up panel", a->BgDetail},
                         {"zero-star picture", a->StarBgDetail},
                         {"first pop-up star", a->StarDetail[0]},
                         {"strip", a->BgBorder},
                         {"heading", a->LbItemDrop},
                         {"item box", a->ItemDrop},
                         {"pop-up close", a->CloseDetailBt}});
    for (const engine::Node* star : a->StarNormal) EXPECT_TRUE(map_checks::DrawnOver(star, a->NormalBt));
    EXPECT_TRUE(map_checks::DrawnOver(a->StarEffect, a->BgBlackLevel)) << "the large star over the band";
}

// Every card node at z 0 in the order its kind is made, card 1 first within
// a kind; the menu and the confirm box over every card node; in the box, the
// sign, the first line, the fee and its picture, then the question.
TEST_F(MapDrawOrder, TeamMapCardsMenuAndBox) {
    settings().setIntegerForKey(kUserLastTeamMap, 1);
    TeamMap* t = open<TeamMap>();
    ASSERT_NE(t, nullptr);
    ExpectDrawnBottomUp({{"card 1 picture", t->ListImageMap[0]},
                         {"card 8 picture", t->ListImageMap[7]},
                         {"card 1 portrait", t->ListIconMap[0]},
                         {"card 1 item", t->ListItemDrop[0]},
                         {"card 1 exp sign", t->ListExpText[0]},
                         {"card 1 exp", t->ListLbExp[0]},
                         {"card 1 stars", t->ListStarMap[0]},
                         {"card 1 honors", t->ListLbMoney[0]},
                         {"card 1 honors sign", t->ListHonorIcon[0]},
                         {"card 1 lock", t->ListLockMap[0]},
                         {"card 8 lock text", t->ListLbLock[7]},
                         {"fight", t->ListFightBt[0]},
                         {"box dim", t->BgBlackMessage},
                         {"box panel", t->BgMessage},
                         {"sign", t->WarningIcon},
                         {"first line", t->LbMessage1},
                         {"fee", t->LbCost},
                         {"fee's honors", t->HonorIcon},
                         {"question", t->LbMessage2},
                         {"ok", t->BtOkMessage}});
}

// The map menu is made before the portraits and star strips (all at z 0),
// so they draw over the dots; the maps under the lock message, the message
// under the detail pop-up, the detail's buttons on top.
TEST_F(MapDrawOrder, FreeMapMapsMessageAndDetail) {
    settings().setIntegerForKey(kUserLastFreeMap, 1);
    FreeMap* f = open<FreeMap>();
    ASSERT_NE(f, nullptr);
    ExpectDrawnBottomUp({{"backdrop", f->BgMapScene},
                         {"chapter picture", f->BgChapter},
                         {"dot", f->MapBt[0]},
                         {"portrait", f->AvatarMap[0]},
                         {"star strip", f->StarMap[7]},
                         {"marker", f->SelectMapAdd},
                         {"message panel", f->BgMessage},
                         {"ok", f->OkBt},
                         {"detail panel", f->BgDetailShop},
                         {"detail portrait", f->AvatarDetail},
                         {"fight", f->MapFightBt}});
}

}  // namespace
