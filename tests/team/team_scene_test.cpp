#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>

#include "TeamFixture.h"
#include "battle/DDirect.h"
#include "common/DesignSize.h"
#include "common/NotSaved.h"
#include "common/RecordingAdHost.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "fighter/Character.h"
#include "support/Draws.h"
#include "support/FailingStore.h"
#include "support/RowName.h"
#include "team/TeamRules.h"

namespace {

// Draws answered from a script (then by the engine), each range recorded.
struct ScriptedDraws {
    std::vector<int> answers;
    std::vector<std::pair<int, int>> asked;
    static std::shared_ptr<ScriptedDraws> Install(TeamGame& g, std::vector<int> answers) {
        auto script = std::make_shared<ScriptedDraws>();
        script->answers = std::move(answers);
        g.Draw = [script](int lo, int hi) {
            script->asked.emplace_back(lo, hi);
            const size_t n = script->asked.size() - 1;
            return n < script->answers.size() ? script->answers[n] : engine::random(lo, hi);
        };
        return script;
    }
};

// Every call of the turn engine closes one step of a round: the round's
// start (count 0) or turn `count`. A step closed twice means an action
// handed the turn on twice.
void ExpectEachStepClosedOnce(const TeamGame& g) {
    std::map<std::pair<int, int>, int> calls;
    for (const auto& key : g.RoundLog) ++calls[key];
    for (const auto& [key, n] : calls) {
        EXPECT_EQ(n, 1) << "round " << key.first << " count " << key.second;
    }
}

}  // namespace

TEST_F(TeamTest, SetUpBuildsBothSidesFromTheMapAndTheTeam) {
    setTeam({"Rellan", "Unknow", "Hero", "NoSuchHero"});
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Enemies.size(), 4u);
    ASSERT_EQ(g->Heroes.size(), 2u);  // slots naming no hero stay empty
    EXPECT_EQ(g->Heroes[0]->getHero().HeroName, "Rellan");
    EXPECT_EQ(g->Heroes[1]->getHero().HeroName, "Hero");
    EXPECT_EQ(g->EnemyData[1].HeroName, "GoCryv");
    EXPECT_EQ(g->EnemySkillLevel, 0);
    EXPECT_EQ(g->TurnCount, 0);
    EXPECT_EQ(g->PlayerTurnIndex, -2);
    EXPECT_EQ(g->EnemyTurnIndex, -1);
    EXPECT_EQ(store().getIntegerForKey(kUserWinStar), 7);
    for (engine::MenuItem* b : {g->BtAttack, g->BtTrans, g->BtHighTrans, g->BtSkillA, g->BtSkillB, g->BtSkillC}) {
        EXPECT_FALSE(usable(b));
    }
    // The opening: the first turn (player slot 0) opens the buttons at 3.7 s.
    advance(3.6f);
    EXPECT_EQ(g->TurnCount, 0);
    advance(0.7f);
    EXPECT_EQ(g->TurnCount, 1);
    EXPECT_TRUE(usable(g->BtAttack));
    EXPECT_TRUE(usable(g->BtPause));
}

// The custom hero's outfit is drawn at his body's size and over it,
// trousers, shirt, then hair: his display scale (0.915 of the design scale
// for "Hero") is the last scale his layers take, at the set-up and again in
// each new form he takes.
TEST_F(TeamTest, TheCustomHerosOutfitTakesHisDisplayScaleLikeHisBody) {
    sql("UPDATE DataEditHero SET Hair = 'TocVX', Shirt = 'AoVX', Pant = 'QuanVX'");
    sql("UPDATE DataSkill SET Unlock = 'No' WHERE HeroUsed = 'Hero'");
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    const DesignSize frame = DesignSize::Current();
    const auto expectDisplayScale = [&](Character* hero) {
        ASSERT_EQ(hero->getHero().HeroName, "Hero");
        ASSERT_EQ(hero->Overlays().size(), 3u);
        const float facing = static_cast<float>(hero->HuongHero);
        for (engine::Sprite* layer : hero->Overlays()) {
            EXPECT_FLOAT_EQ(layer->getScaleX(), frame.ScaleX(0.915f) * facing);
            EXPECT_FLOAT_EQ(layer->getScaleY(), frame.ScaleY(0.915f));
        }
        EXPECT_FLOAT_EQ(hero->getScaleX(), frame.ScaleX(0.915f) * facing);
        EXPECT_FLOAT_EQ(hero->getScaleY(), frame.ScaleY(0.915f));
        // Dressed over his body at his slot's order: trousers, shirt, hair.
        const auto& children = g->getChildren();
        const auto drawn = [&](const engine::Node* node) {
            EXPECT_EQ(node->getLocalZOrder(), hero->getLocalZOrder());
            return std::find(children.begin(), children.end(), node) - children.begin();
        };
        ASSERT_TRUE(hero->SpritePant != nullptr && hero->SpriteShirt != nullptr && hero->SpriteHair != nullptr);
        EXPECT_LT(drawn(hero), drawn(hero->SpritePant)) << "the trousers over the body";
        EXPECT_LT(drawn(hero->SpritePant), drawn(hero->SpriteShirt)) << "the shirt over the trousers";
        EXPECT_LT(drawn(hero->SpriteShirt), drawn(hero->SpriteHair)) << "the hair over the shirt";
    };
    {
        SCOPED_TRACE("set-up");
        expectDisplayScale(g->Heroes[0]);
    }
    advance(4.3f);  // the first turn is his
    ASSERT_TRUE(usable(g->BtTrans));
    for (const char* form : {"Class2", "Class4"}) {
        SCOPED_TRACE(form);
        g->Heroes[0]->BarKi->setPercentage(100);
        touchNode(g->BtTrans);  // offers the transformation
        advance(0.5f);
        touchNode(form == std::string("Class2") ? g->BtTrans : g->BtHighTrans);
        ASSERT_EQ(g->Heroes[0]->getHerosClass(), form);
        expectDisplayScale(g->Heroes[0]);
        advance(1.6f);  // the buttons come back for the same turn
    }
}

// The two strips of the beam effect move 24 left each frame (whatever the
// frame time) while at or right of 667 - 1456, and then jump to 667 + 1456.
TEST_F(TeamTest, TheEffectStripsScrollByTheFrameAndWrapAround) {
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    engine::Sprite* strip = g->SpecEffect1;
    strip->setPositionX(667 - 1456 + 10);
    step(0.5f);
    EXPECT_FLOAT_EQ(strip->getPositionX(), 667 - 1456 + 10 - 24) << "per frame, not per second";
    const float y = strip->getPositionY();
    step();
    EXPECT_FLOAT_EQ(strip->getPositionX(), 667 + 1456);
    EXPECT_FLOAT_EQ(strip->getPositionY(), y);
    g->SpecEffect2->setPositionX(667 - 1456);
    step();
    EXPECT_FLOAT_EQ(g->SpecEffect2->getPositionX(), 667 - 1456 - 24) << "at the bound it still moves";
}

// The opening's time line, from the end of the set-up, on both sides of each
// instant: the title plate shows at 1.2 s, zooms from 20x to 0.8x by 1.4 s
// while it fades in until 1.7 s; then 0.05 s later it pulses to 1.0x
// (1.75 to 1.80) and back (to 1.85), waits 1.4 s and fades out from 3.25 to
// 3.55 s, and ends hidden at 20x. The band behind it opens at 1.7 s and
// closes from 3.56 to 3.66 s.
TEST_F(TeamTest, TheOpeningKeepsItsTimeLine) {
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    struct Instant {
        float t;
        bool plateShown, pauseShown;
        float plateScale;    // design scale; < 0: not checked
        float plateOpacity;  // < 0: not checked
        float bandScaleY;    // < 0: not checked
    };
    const Instant line[] = {
        {1.15f, false, false, 20, 0, 0},          {1.25f, true, true, -1, -1, 0},
        {1.40f, true, true, 0.8f, 102, 0},  // the zoom ends; 0.2 s of the 0.5 s fade-in
        {1.50f, true, true, 0.8f, 153, 0},  // no pulse inside the fade-in
        {1.65f, true, true, 0.8f, 229.5f, 0},     {1.75f, true, true, 0.8f, 255, 2.15f},
        {1.80f, true, true, 1.0f, 255, 2.15f},  // the top of the pulse
        {1.85f, true, true, 0.8f, 255, 2.15f},  // back at 0.8
        {3.20f, true, true, 0.8f, 255, 2.15f},  // the wait of 1.4 s runs to 3.25
        {3.40f, true, true, 0.8f, 127.5f, 2.15f}, {3.50f, true, true, 0.8f, 42.5f, 2.15f},
        {3.53f, true, true, 0.8f, 14.2f, 2.15f},  // still there (not hidden from 3.40)
        {3.60f, false, true, 20, -1, -1},         {3.70f, false, true, 20, -1, 0},
    };
    long frames = 0;  // whole frames since the set-up, so instants do not drift
    for (const Instant& i : line) {
        SCOPED_TRACE(i.t);
        stepUntil(frames, i.t);
        EXPECT_EQ(g->ImgBattle->isVisible() && g->ImgBattle->getOpacity() > 0, i.plateShown);
        EXPECT_EQ(g->BtPause->isVisible(), i.pauseShown);
        if (i.plateScale >= 0) {
            EXPECT_NEAR(g->ImgBattle->getScaleX(), i.plateScale, 0.02f);
        }
        if (i.plateOpacity >= 0) {
            EXPECT_NEAR(g->ImgBattle->getOpacity(), i.plateOpacity, 3.0f);
        }
        if (i.bandScaleY >= 0) {
            EXPECT_NEAR(g->BgBlackRound->getScaleY(), i.bandScaleY, 0.01f);
        }
        EXPECT_FLOAT_EQ(g->BgBlackRound->getScaleX(), 1) << "the band keeps the screen's width";
    }
    // The first turn at 3.7 s fades the three buttons in over 0.5 s; they
    // show and act only once the fade has ended.
    const struct {
        float t;
        float opacity;
        bool usable;
    } buttons[] = {{3.95f, 127.5f, false}, {4.15f, 229.5f, false}, {4.25f, 255, true}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.t);
        stepUntil(frames, b.t);
        for (engine::MenuItemImage* button : {g->BtAttack, g->BtTrans, g->BtSkillA}) {
            EXPECT_NEAR(button->getOpacity(), b.opacity, 3.0f);
            EXPECT_EQ(usable(button), b.usable);
        }
    }
}

// Levels read from storage: a hero's is held to the level curve's range
// (1..214), a map's is an enemy level held to 0..1,000,000, and the enemies'
// stats are worked out in full from it (70 L + 200 and so on).
struct StoredLevels {
    const char* name;
    int heroLevel, heldHero, mapLevel, heldMap;
    float enemyAtk;
};
void PrintTo(const StoredLevels& row, std::ostream* out) {
    *out << row.name;
}
class TeamStoredLevels : public TeamTest, public ::testing::WithParamInterface<StoredLevels> {};

TEST_P(TeamStoredLevels, AreHeldToTheirRangeAtTheSetUp) {
    const StoredLevels& c = GetParam();
    sql("UPDATE DataHero SET HeroLv = ? WHERE HeroName = 'Hero'", {c.heroLevel});
    sql("UPDATE DataMapTeam SET MapLv = ? WHERE ID = 1", {c.mapLevel});
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->PlayerData.size(), 4u);
    EXPECT_EQ(g->PlayerData[0].HeroLv, c.heldHero);
    EXPECT_EQ(g->Heroes[0]->GetHeroLv(), c.heldHero);
    EXPECT_EQ(g->EnemyData[0].HeroLv, c.heldMap);
    EXPECT_FLOAT_EQ(g->EnemyData[0].Atk, c.enemyAtk);
    EXPECT_GT(g->Enemies[0]->GetHeroHp(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Team, TeamStoredLevels,
    ::testing::Values(StoredLevels{"BothNegative", -5, 1, -5, 0, 200}, StoredLevels{"BothZero", 0, 1, 0, 0, 200},
                      StoredLevels{"OnePastTheCurveAndTheLastMap", 215, 214, 310, 310, 21900},
                      StoredLevels{"BothAtTheTop", 214, 214, 1000000, 1000000, 70000200},
                      StoredLevels{"BothTheLargestInt", 2147483647, 214, 2147483647, 1000000, 70000200}),
    RowName<StoredLevels>);

// The battle's end shows the full-screen ad on a draw of 1 of 0..1, and
// never while ads are switched off.
struct EndAd {
    const char* name;
    bool showAd;
    int draw;
    bool shown;
};
void PrintTo(const EndAd& row, std::ostream* out) {
    *out << row.name;
}
class TeamEndAd : public TeamTest, public ::testing::WithParamInterface<EndAd> {};

TEST_P(TeamEndAd, ShowsOnlyWithAdsOnAndADrawOfOne) {
    const EndAd& c = GetParam();
    RecordingAdHost host;
    store().setBoolForKey(kUserShowAd, c.showAd);
    sql("UPDATE DataHero SET Atk = 1000000, Hp = 1000000");
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(playUntil([&] { return g->Decided; }, 200));
    engine::test::AnswerEveryDraw({{0, 1, c.draw}});
    ASSERT_TRUE(playUntil([&] { return game() == nullptr; }, 30));
    engine::test::EndAnsweredDraws();
    EXPECT_EQ(std::ranges::count(host.calls, std::string("ShowFullscreenAd")), c.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Team, TeamEndAd,
                         ::testing::Values(EndAd{"AdsOnDrawOne", true, 1, true}, EndAd{"AdsOnDrawZero", true, 0, false},
                                           EndAd{"AdsOffDrawOne", false, 1, false}),
                         RowName<EndAd>);

// The last team map as seeded, level 310: 70 L + 200 and 980 L + 3000.
TEST_F(TeamTest, TheTopTeamMapFightsAtItsSeededLevel) {
    store().setIntegerForKey(kUserLastTeamMap, 64);
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->EnemyData.size(), 4u);
    for (const DataHero& enemy : g->EnemyData) {
        EXPECT_EQ(enemy.HeroLv, 310);
        EXPECT_FLOAT_EQ(enemy.Atk, 21900);
        EXPECT_FLOAT_EQ(enemy.Hp, 306800);
    }
}

TEST_F(TeamTest, AMapOutOfRangeFallsBackToTheFirstMap) {
    store().setIntegerForKey(kUserLastTeamMap, 500);
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->MapId, 1);
    EXPECT_EQ(g->Enemies.size(), 4u);
}

TEST_F(TeamTest, NoHeroToFightGoesHome) {
    setTeam({"Unknow", "Unknow", "Unknow", "Unknow"});
    open();
    step();
    EXPECT_EQ(screen(), "Home");
}

TEST_F(TeamTest, StrongTeamWinsInRoundOneAndHandsOverThreeStars) {
    sql("UPDATE DataHero SET Atk = 1000000, Hp = 1000000");
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(playUntil([&] { return game() == nullptr; }, 200));
    EXPECT_EQ(screen(), "DDirect");
    EXPECT_EQ(store().getIntegerForKey(kUserWinStar), 3);
    ASSERT_TRUE(playUntil([&] { return screen() == "VictoryMap"; }, 12));
}

TEST_F(TeamTest, ThreeRoundsWithoutDeathsEndInOneDefeatWhenTheLastTurnIsSkipped) {
    // Nobody can fall: the heroes hit for nothing (0 stays 0; a critical
    // does 1) and cannot be worn down. Slot 3 is empty, so count 24 of
    // round 3 (player slot 3) passes at once and ends the battle from inside
    // the skipped turn.
    setTeam({"Hero", "Rellan", "Drasko", "Unknow"});
    sql("UPDATE DataHero SET Atk = 0, Hp = 100000000");
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Heroes.size(), 3u);
    int turns = 0;
    ASSERT_TRUE(playUntil([&] { return g->Decided; }, 1200,
                          [&](TeamGame& t) {
                              ++turns;
                              touchNode(t.BtAttack);
                          }));
    EXPECT_EQ(g->WinStar, 0);
    EXPECT_EQ(turns, 3 * 9);  // three player turns per fighter and round
    ExpectEachStepClosedOnce(*g);
    ASSERT_EQ(g->RoundLog.size(), 3u * 25u);
    EXPECT_EQ(g->RoundLog.back(), std::make_pair(3, 24));  // the skipped turn decides
    ASSERT_TRUE(playUntil([&] { return game() == nullptr; }, 5));
    EXPECT_EQ(screen(), "DDirect");
    EXPECT_EQ(store().getIntegerForKey(kUserWinStar), 0);
}

class TeamTurnTest : public TeamTest {
  protected:
    TeamGame* openAtFirstTurn() {
        TeamGame* g = open();
        if (g == nullptr) return nullptr;
        advance(4.3f);
        return usable(g->BtAttack) && g->ActiveIndex == 0 ? g : nullptr;
    }
    static float ki(const Character* c) { return c->BarKi->getPercentage(); }
    // A first turn in which no guard comes out, with every sound on or off.
    TeamGame* openWithSounds(bool music) {
        TeamGame* g = openAtFirstTurn();
        if (g == nullptr) return nullptr;
        g->GuardOdds = 0;
        g->IsMusic = music;
        for (Character* f : g->Heroes) f->IsMusic = music;
        for (Character* f : g->Enemies) f->IsMusic = music;
        return g;
    }
    // The effects played over the next `seconds`, each with its time from now.
    using Heard = std::vector<std::pair<float, std::string>>;
    Heard listen(float seconds) {
        Heard heard;
        for (long frame = 1; static_cast<float>(frame) * kFrameTime < seconds; ++frame) {
            const size_t known = audio().effectsPlayed().size();
            step();
            const std::vector<std::string> now = audio().effectsPlayed();
            for (size_t k = known; k < now.size(); ++k)
                heard.emplace_back(static_cast<float>(frame) * kFrameTime, now[k]);
        }
        return heard;
    }
};

// The first melee hit, critical or not: the damage it takes and the font of
// its text (a critical stands out in the combo font).
struct MeleeFontCase {
    bool critical;
    const char* font;
};

class TeamMeleeFont : public TeamTurnTest, public ::testing::WithParamInterface<MeleeFontCase> {};

TEST_P(TeamMeleeFont, AMeleeHitsTextTakesTheCriticalFontOnlyForACritical) {
    const MeleeFontCase c = GetParam();
    sql("UPDATE DataHero SET Atk = 600, Crit = 50");
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->GuardOdds = 0;  // the guard draw can no longer come out 1
    Character* hero = g->Heroes[0];
    Character* target = g->Enemies[0];
    const int range = team::MeleeOddsFor(target->GetHeroLv() - hero->GetHeroLv()).criticalRange;
    const auto draw = g->Draw;
    g->Draw = [c, range, draw](int lo, int hi) { return hi == range ? (c.critical ? 1 : 0) : draw(lo, hi); };
    const int damage = c.critical ? team::CriticalDamage(hero->GetHeroPow(), hero->GetHeroCrit(), target->GetHeroDef())
                                  : team::MeleeDamage(hero->GetHeroPow(), target->GetHeroDef());
    ASSERT_NE(team::CriticalDamage(hero->GetHeroPow(), hero->GetHeroCrit(), target->GetHeroDef()),
              team::MeleeDamage(hero->GetHeroPow(), target->GetHeroDef()));
    const float hp = target->GetHeroHp();
    touchNode(g->BtAttack);
    advance(0.6f);  // the first hit lands at 0.55 s
    EXPECT_FLOAT_EQ(target->GetHeroHp(), hp - static_cast<float>(damage));
    EXPECT_EQ(target->LbHit->getString(), std::to_string(damage));
    EXPECT_EQ(target->LbHit->getBMFontFilePath(), c.font);
}

INSTANTIATE_TEST_SUITE_P(Blows, TeamMeleeFont,
                         ::testing::Values(MeleeFontCase{true, "fonts/ComboFont.fnt"},
                                           MeleeFontCase{false, "fonts/HitText.fnt"}),
                         [](const ::testing::TestParamInfo<MeleeFontCase>& info) {
                             return info.param.critical ? "Critical" : "Ordinary";
                         });

TEST_F(TeamTurnTest, MeleeLandsSixHitsOnTimeAndHandsTheTurnOnOnce) {
    sql("UPDATE DataHero SET Atk = 600, Crit = 0");  // a critical hit does no more than a plain one
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->GuardOdds = 0;  // the guard draw can no longer come out 1
    Character* target = g->Enemies[0];
    const float hp = target->GetHeroHp();
    const int damage = team::MeleeDamage(600, target->GetHeroDef());
    ASSERT_GT(damage, 1);
    ASSERT_GT(hp, 6.0f * static_cast<float>(damage));
    const size_t calls = g->RoundLog.size();
    touchNode(g->BtAttack);
    int frames = 0;
    const auto at = [&](float seconds) {
        for (; static_cast<float>(frames) * kFrameTime < seconds; ++frames) step();
    };
    const float hits[] = {0.55f, 0.90f, 1.25f, 1.60f, 1.95f, 2.30f};
    for (int k = 0; k < 6; ++k) {
        at(hits[k] - 0.04f);
        EXPECT_FLOAT_EQ(target->GetHeroHp(), hp - static_cast<float>(k * damage)) << "before hit " << k + 1;
        at(hits[k] + 0.04f);
        EXPECT_FLOAT_EQ(target->GetHeroHp(), hp - static_cast<float>((k + 1) * damage)) << "after hit " << k + 1;
        // The HP number shows the blow as it lands.
        EXPECT_EQ(target->LbHp->getString(), std::to_string(static_cast<int>(target->GetHeroHp()))) << k + 1;
    }
    EXPECT_FALSE(g->BtAttack->isVisible());
    // The sixth blow from slot 0 throws the enemy 450 back, away from the
    // team (it faces left), within 0.2 s from 0.2 s after the blow.
    EXPECT_EQ(target->HuongHero, -1);
    const float before = target->getPositionX();
    at(2.30f + 0.42f);
    EXPECT_NEAR(target->getPositionX(), before + 450, 0.5f);
    at(5.25f);
    EXPECT_FLOAT_EQ(ki(g->Heroes[0]), 36.0f);  // 6 per landed hit
    EXPECT_EQ(g->RoundLog.size(), calls);
    at(5.35f);
    EXPECT_EQ(g->RoundLog.size(), calls + 1);
    EXPECT_EQ(g->RoundLog.back(), std::make_pair(1, 1));
}

TEST_F(TeamTurnTest, BeamsHitTheirTargetsAtOnceAndSkipTheFallen) {
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->GuardOdds = 0;
    Character* hero = g->Heroes[0];
    std::vector<float> before;
    for (Character* e : g->Enemies) before.push_back(e->GetHeroHp());

    // Beam 3 from slot 1 with three enemies: the partner slot 3 is missing.
    g->ActionsZant3(hero, g->Enemies[1], nullptr);
    EXPECT_LT(g->Enemies[1]->GetHeroHp(), before[1]);
    EXPECT_FLOAT_EQ(g->Enemies[3]->GetHeroHp(), before[3]);
    EXPECT_FLOAT_EQ(g->Enemies[0]->GetHeroHp(), before[0]);

    // Beam 3 on slot 0 hits its partner in slot 2 too.
    g->ActionsZant3(hero, g->Enemies[0], g->Enemies[2]);
    EXPECT_LT(g->Enemies[0]->GetHeroHp(), before[0]);
    EXPECT_LT(g->Enemies[2]->GetHeroHp(), before[2]);

    // Beam 2 hits every standing enemy and leaves a fallen one alone.
    g->Enemies[3]->SetHeroHp(0);
    std::vector<float> mid;
    for (Character* e : g->Enemies) mid.push_back(e->GetHeroHp());
    g->ActionsZant2(hero, g->Enemies);
    for (size_t i = 0; i < 3; ++i) EXPECT_LT(g->Enemies[i]->GetHeroHp(), mid[i]) << i;
    EXPECT_FLOAT_EQ(g->Enemies[3]->GetHeroHp(), 0);
}

// Beam 2 throws its energy ball to the point 300 ahead of the screen's
// centre and 240 below it, and bursts it where its hit spark stands, 350
// ahead and 150 below: for a hero facing right and an enemy facing left.
TEST_F(TeamTurnTest, BeamTwoThrowsItsBallToItsPointAndBurstsItAtItsSpark) {
    struct Row {
        const char* RowName;
        bool enemy;
        engine::Vec2 ball, spark;
    };
    const Row rows[] = {
        {"a hero, facing right", false, {967, 144}, {1017, 234}},
        {"an enemy, facing left", true, {367, 144}, {317, 234}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.RowName);
        engine::test::ResetHeadlessDirector();
        TeamGame* g = openAtFirstTurn();
        ASSERT_NE(g, nullptr);
        Character* attacker = row.enemy ? g->Enemies[0] : g->Heroes[0];
        if (row.enemy) {
            g->ActionsZant2(attacker, g->Heroes);
        } else {
            g->ActionsZant2(attacker, g->Enemies);
        }
        EXPECT_EQ(attacker->SpriteHit->getPosition(), row.spark);
        advance(3.05f);  // the ball has flown in the last 0.4 s and bursts at 3.0 s
        EXPECT_NEAR(attacker->SpriteCauZant->getPositionX(), row.ball.x, 0.01f);
        EXPECT_NEAR(attacker->SpriteCauZant->getPositionY(), row.ball.y, 0.01f);
        EXPECT_EQ(attacker->SpriteHit->getPosition(), row.spark) << "the burst stands where the spark was put";
    }
}

// What each action button spends of the acting hero's ki bar, and what the
// beam menu offers for the ki held.
TEST_F(TeamTurnTest, EachActionSpendsItsKiAndTheBeamMenuOffersWhatTheKiAllows) {
    sql("UPDATE DataSkill SET Unlock = 'No'");
    sql("UPDATE DataHero SET Hp = 100000000");
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->GuardOdds = 0;
    // The next player turn, whoever acts in it.
    auto nextTurn = [&]() -> Character* {
        if (!playUntil([&] { return usable(g->BtAttack); }, 40, [](TeamGame&) {})) return nullptr;
        return g->Heroes[static_cast<size_t>(g->ActiveIndex)];
    };

    // The beam menu at ki 50 with both rows open: both beams greyed and off,
    // their bars filling to ki / 66 and to ki.
    Character* hero = g->Heroes[0];
    hero->BarKi->setPercentage(50);
    touchNode(g->BtSkillA);
    advance(0.8f);
    EXPECT_EQ(g->BtSkillA->getNormalImageName(), "Spec1.png");
    EXPECT_EQ(g->BtSkillB->getNormalImageName(), "Spec2Cool.png");
    EXPECT_EQ(g->BtSkillC->getNormalImageName(), "Spec3Cool.png");
    EXPECT_TRUE(g->BtSkillB->isVisible());
    EXPECT_FALSE(g->BtSkillB->isEnabled());
    EXPECT_FALSE(g->BtSkillC->isEnabled());
    EXPECT_TRUE(g->SkillBCool->isVisible());
    EXPECT_NEAR(g->SkillBCool->getPercentage(), 50.0f / 66.0f * 100.0f, 0.05f);
    EXPECT_NEAR(g->SkillCCool->getPercentage(), 50.0f, 0.05f);
    EXPECT_FALSE(g->SkillGlow->isVisible());
    EXPECT_TRUE(usable(g->BtAttack)) << "opening the menu ends nothing";
    // A second press fires beam 1 whatever the pictures show.
    touchNode(g->BtSkillA);
    advance(0.35f);  // 0.1 s later the bar runs down in 0.2 s
    EXPECT_NEAR(ki(hero), 17.0f, 0.01f);
    EXPECT_FALSE(g->BtAttack->isVisible()) << "the beam ends the choosing";

    struct Case {
        const char* action;
        float kiBefore;
        std::vector<engine::MenuItemImage * TeamGame::*> presses;
        float kiMid;  // 0.45 s after the last press
        float kiAfter;
    };
    const Case cases[] = {
        {"beam 2", 80, {&TeamGame::BtSkillA, &TeamGame::BtSkillB}, 14, 14},
        {"beam 3", 100, {&TeamGame::BtSkillA, &TeamGame::BtSkillC}, 30, 0},  // from 0.1 s, over 0.5 s
        {"ki charge", 40, {&TeamGame::BtTrans}, 67, 100},                    // from 0 s, over 1.0 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        hero = nextTurn();
        ASSERT_NE(hero, nullptr);
        hero->BarKi->setPercentage(c.kiBefore);
        for (engine::MenuItemImage* TeamGame::*press : c.presses) {
            ASSERT_TRUE(usable(g->*press));
            touchNode(g->*press);
            advance(0.45f);  // the beam buttons pop out in 0.2 s + 0.2 s
        }
        EXPECT_NEAR(ki(hero), c.kiMid, 2.0f);
        advance(0.6f);  // beam 3 empties the bar in 0.5 s, the charge fills it in 1.0 s
        EXPECT_NEAR(ki(hero), c.kiAfter, 0.01f);
        EXPECT_FALSE(g->BtAttack->isVisible()) << "the action ends the choosing";
    }

    // Below 33 the menu stays shut.
    hero = nextTurn();
    ASSERT_NE(hero, nullptr);
    hero->BarKi->setPercentage(32.9f);
    touchNode(g->BtSkillA);
    advance(0.5f);
    EXPECT_FALSE(g->BtSkillB->isVisible());
    EXPECT_FALSE(g->BtSkillC->isVisible());
    EXPECT_EQ(g->BtSkillA->getNormalImageName(), "S.png");
    EXPECT_TRUE(usable(g->BtAttack));
}

// An enemy that draws a beam charges its bar to 100 (from 0.2 s, in 1.0 s)
// and 2 s after the draw spends 33 of it.
TEST_F(TeamTurnTest, AnEnemyBeamChargesToAHundredAndSpendsThirtyThree) {
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->GuardOdds = 0;
    // The first draw, random(0, 2), picks a beam.
    ScriptedDraws::Install(*g, {1});
    g->TurnCount = 1;  // the enemy's count of round 1
    g->EnemyTurnIndex = -1;
    g->EnemyTurn();
    Character* enemy = g->Enemies[static_cast<size_t>(g->ActiveIndex)];
    const float start = ki(enemy);
    advance(0.25f);
    EXPECT_NEAR(ki(enemy), start, 5.0f) << "the charge starts 0.2 s in";
    advance(1.0f);
    EXPECT_NEAR(ki(enemy), 100.0f, 0.01f);
    advance(1.1f);
    EXPECT_NEAR(ki(enemy), 67.0f, 0.01f);
}

// Where the action buttons stand, and where the beam and form buttons pop
// out to (the menu stands at the layer's origin).
TEST_F(TeamTurnTest, TheActionButtonsStandAndPopOutWhereTheirTableSays) {
    sql("UPDATE DataSkill SET Unlock = 'No'");
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->MenuGame->getPosition(), engine::Vec2(0, 0));
    const struct {
        const char* name;
        engine::MenuItemImage* button;
        const char* picture;
        float x, y;
    } rest[] = {
        {"attack", g->BtAttack, "F.png", 97, 99},      {"charge", g->BtTrans, "E.png", 82, 254},
        {"beam", g->BtSkillA, "S.png", 257, 84},       {"beam 2", g->BtSkillB, "Spec2.png", 257, 84},
        {"beam 3", g->BtSkillC, "Spec3.png", 257, 84}, {"highest form", g->BtHighTrans, "Trans5.png", 82, 254},
    };
    for (const auto& r : rest) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.button->getNormalImageName(), r.picture);
        EXPECT_EQ(r.button->getPosition(), engine::Vec2(r.x, r.y));
    }
    g->Heroes[0]->BarKi->setPercentage(100);
    touchNode(g->BtSkillA);
    advance(0.45f);
    EXPECT_EQ(g->BtSkillB->getPosition(), engine::Vec2(207, 209));
    EXPECT_EQ(g->BtSkillC->getPosition(), engine::Vec2(387, 84));
    EXPECT_EQ(g->SkillBCool->getPosition(), engine::Vec2(207, 209));
    EXPECT_EQ(g->SkillCCool->getPosition(), engine::Vec2(387, 84));
    // At full ki below the highest form, the charge button offers it.
    touchNode(g->BtTrans);
    advance(0.45f);
    ASSERT_TRUE(usable(g->BtHighTrans));
    EXPECT_EQ(g->BtHighTrans->getPosition(), engine::Vec2(82, 384));
}

TEST_F(TeamTurnTest, TransformationUsesTheSlotsOwnRecordWithoutCompounding) {
    sql("UPDATE DataSkill SET Unlock = 'No' WHERE HeroUsed = 'Hero'");
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    const DataHero base = g->Heroes[0]->getHero();
    ASSERT_EQ(base.HeroName, "Hero");
    ASSERT_EQ(g->Heroes[0]->GetClassHero(), "Class4");

    const struct {
        const char* form;
        float factor;
    } steps[] = {{"Class2", 1.1f}, {"Class3", 1.3f}};
    for (const auto& s : steps) {
        g->Heroes[0]->BarKi->setPercentage(100);
        touchNode(g->BtTrans);  // offers the transformation
        ASSERT_TRUE(g->BtHighTrans->isVisible());
        advance(0.5f);
        touchNode(g->BtTrans);  // takes the next form
        Character* now = g->Heroes[0];
        EXPECT_EQ(now->getHerosClass(), s.form);
        EXPECT_NEAR(now->getHero().Atk, base.Atk * s.factor, 0.01f);
        EXPECT_NEAR(now->getHero().Hp, base.Hp * s.factor, 0.01f);
        EXPECT_FLOAT_EQ(now->getHero().Crit, base.Crit);
        advance(1.6f);  // the turn goes on: the buttons come back
        EXPECT_TRUE(usable(g->BtAttack));
        EXPECT_FLOAT_EQ(ki(now), 0.0f);
    }
    EXPECT_EQ(g->TurnCount, 1);
}

// The texts over the fighters draw at their drawing orders: at the start
// the damage text at 101 on the enemy side and slot + 101 on the player's,
// the title plate and its text at 101; in each new form a hero takes, the
// damage text at 101 and the plate and its text at 100, over every fighter
// and bar.
TEST_F(TeamTurnTest, TheFightersTextsDrawAtTheirOrdersAtTheStartAndInEachNewForm) {
    sql("UPDATE DataSkill SET Unlock = 'No' WHERE HeroUsed = 'Hero'");
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    struct Orders {
        int hit, plate, title;
    };
    const auto expectOrders = [](const Character* f, Orders want) {
        ASSERT_NE(f->LbHit, nullptr);
        EXPECT_EQ(f->LbHit->getLocalZOrder(), want.hit) << "the damage text";
        EXPECT_EQ(f->SpriteTitleZant->getLocalZOrder(), want.plate) << "the title plate";
        EXPECT_EQ(f->LbHeroSkill->getLocalZOrder(), want.title) << "the title text";
    };
    for (size_t slot = 0; slot < g->Enemies.size(); ++slot) {
        SCOPED_TRACE(testing::Message() << "enemy slot " << slot);
        expectOrders(g->Enemies[slot], {101, 101, 101});
    }
    for (size_t slot = 0; slot < g->Heroes.size(); ++slot) {
        SCOPED_TRACE(testing::Message() << "hero slot " << slot);
        expectOrders(g->Heroes[slot], {static_cast<int>(slot) + 101, 101, 101});
    }
    for (const char* form : {"Class2", "Class3"}) {
        SCOPED_TRACE(form);
        g->Heroes[0]->BarKi->setPercentage(100);
        touchNode(g->BtTrans);  // offers the transformation
        advance(0.5f);
        touchNode(g->BtTrans);  // takes the next form
        ASSERT_EQ(g->Heroes[0]->getHerosClass(), form);
        expectOrders(g->Heroes[0], {101, 100, 100});
        advance(1.6f);
    }
}

// The transformation offer pictures the next form on the charge button and
// the top form on the other, and the other button takes the hero to that top form.
TEST_F(TeamTurnTest, TheOfferPicturesTheNextAndTheTopFormAndTheTopButtonTakesIt) {
    struct Case {
        const char* hero;
        int topPosition;  // the highest open form skill: Class(position - 2)
        const char* top;
        const char* topPicture;
    };
    const Case cases[] = {
        {"Hero", 6, "Class4", "Trans3.png"},
        {"Hero", 5, "Class3", "Trans2.png"},
        {"Tavik", 8, "Class6", "Trans5.png"},
        {"Tavik", 7, "Class5", "Trans4.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hero << " up to " << c.top);
        engine::test::ResetHeadlessDirector();
        setTeam({c.hero, "Rellan", "Drasko", "Pimrel"});
        TeamGame* g = openAtFirstTurn();
        ASSERT_NE(g, nullptr);
        Character* hero = g->Heroes[0];
        std::vector<DataSkill> skills = hero->getDataHeroSkill();
        ASSERT_GT(skills.size(), static_cast<size_t>(c.topPosition));
        for (size_t k = 0; k < skills.size(); ++k)
            skills[k].Unlock = static_cast<int>(k) <= c.topPosition ? "No" : "Yes";
        hero->setDataHeroSkill(skills);
        ASSERT_EQ(hero->getHerosClass(), "Class1");
        ASSERT_EQ(hero->GetClassHero(), c.top);
        hero->BarKi->setPercentage(100);
        g->CheckCoolDownBt(0.0f);  // as at the start of a turn with a full bar
        advance(0.1f);
        ASSERT_TRUE(g->TransGlow->isVisible());
        touchNode(g->BtTrans);
        ASSERT_TRUE(g->BtHighTrans->isVisible());
        EXPECT_EQ(g->BtTrans->getNormalImageName(), "Trans1.png");
        EXPECT_EQ(g->BtHighTrans->getNormalImageName(), c.topPicture);
        advance(0.5f);
        ASSERT_TRUE(touchNode(g->BtHighTrans));
        EXPECT_EQ(g->Heroes[0]->getHerosClass(), c.top);
    }
}

// Beam 3 strikes the enemy facing the acting slot and the one in its partner
// slot (0 with 2, 1 with 3), and no other.
TEST_F(TeamTurnTest, BeamThreeFromEachSlotHitsItsFacingEnemyAndThePartnerSlot) {
    const int partners[] = {2, 3, 0, 1};
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        engine::test::ResetHeadlessDirector();
        sql("UPDATE DataSkill SET Unlock = 'No'");
        TeamGame* g = openAtFirstTurn();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->Enemies.size(), 4u);
        g->GuardOdds = 0;
        g->ActiveIndex = slot;
        g->PlayerTurnIndex = slot;
        g->Heroes[static_cast<size_t>(slot)]->BarKi->setPercentage(100);
        std::vector<float> before;
        for (Character* e : g->Enemies) before.push_back(e->GetHeroHp());
        g->SkillCClick();
        for (int e = 0; e < 4; ++e) {
            const bool struck = e == slot || e == partners[slot];
            if (struck) {
                EXPECT_LT(g->Enemies[static_cast<size_t>(e)]->GetHeroHp(), before[static_cast<size_t>(e)])
                    << "enemy " << e;
            } else {
                EXPECT_FLOAT_EQ(g->Enemies[static_cast<size_t>(e)]->GetHeroHp(), before[static_cast<size_t>(e)])
                    << "enemy " << e;
            }
        }
    }
}

// The melee's six landed hits: each groans, the sixth (which knocks back)
// once more from the screen, at 2.30 s; with the sounds off not a sound.
TEST_F(TeamTurnTest, TheMeleeSoundsOnlyWithTheSoundsOnAndTheKnockBackGroansAtTheSixthHit) {
    for (bool music : {true, false}) {
        SCOPED_TRACE(music ? "sounds on" : "sounds off");
        engine::test::ResetHeadlessDirector();
        TeamGame* g = openWithSounds(music);
        ASSERT_NE(g, nullptr);
        Character* target = g->Enemies[0];
        target->NameSound = "Foe";
        audio().clear();
        touchNode(g->BtAttack);
        const Heard heard = listen(5.0f);
        if (!music) {
            EXPECT_TRUE(heard.empty()) << heard.front().second;
            continue;
        }
        EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const auto& h) {
            return h.second == "Foe_DinhDon.wav" && std::abs(h.first - 2.30f) < 0.05f;
        })) << "the knock-back's groan";
    }
}

// With nobody guarding, each beam bursts with "explosion.wav" at its instant
// (2.5 s for beams 1 and 3, the ball's 3.0 s for beam 2) and the guard's
// sound is never heard; with the sounds off the beams are silent.
TEST_F(TeamTurnTest, EachBeamBurstsWithItsSoundAtItsInstantOnlyWithTheSoundsOn) {
    struct Case {
        int beam;
        float burst;
    };
    const Case cases[] = {{1, 2.5f}, {2, 3.0f}, {3, 2.5f}};
    for (const Case& c : cases) {
        for (bool music : {true, false}) {
            SCOPED_TRACE(testing::Message() << "beam " << c.beam << (music ? ", sounds on" : ", sounds off"));
            engine::test::ResetHeadlessDirector();
            TeamGame* g = openWithSounds(music);
            ASSERT_NE(g, nullptr);
            Character* hero = g->Heroes[0];
            audio().clear();
            if (c.beam == 1) g->ActionsZant1(hero, g->Enemies[0]);
            if (c.beam == 2) g->ActionsZant2(hero, g->Enemies);
            if (c.beam == 3) g->ActionsZant3(hero, g->Enemies[0], g->Enemies[2]);
            const Heard heard = listen(4.5f);
            if (!music) {
                EXPECT_TRUE(heard.empty()) << heard.front().second;
                continue;
            }
            const auto burst = std::find_if(heard.begin(), heard.end(), [&](const auto& h) {
                return h.second == "explosion.wav" && std::abs(h.first - c.burst) < 0.05f;
            });
            EXPECT_NE(burst, heard.end()) << "no burst at " << c.burst << " s";
            for (const auto& [t, file] : heard) EXPECT_NE(file, "doZant.wav") << "at " << t << " s";
        }
    }
}

TEST_F(TeamTurnTest, PauseFreezesTheTurnEngineAndResumeReopensTheButtonsByKi) {
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->Heroes[0]->BarKi->setPercentage(50);
    touchNode(g->BtPause);
    advance(0.3f);
    EXPECT_TRUE(usable(g->BtResume));
    EXPECT_FALSE(g->BtAttack->isEnabled());
    EXPECT_FALSE(g->BtTrans->isEnabled());
    touchNode(g->BtResume);
    advance(0.3f);
    EXPECT_TRUE(usable(g->BtAttack));
    EXPECT_TRUE(usable(g->BtTrans));  // ki below 100: the charge is open
    EXPECT_TRUE(usable(g->BtSkillA));

    // Paused in the middle of an attack, nothing moves on.
    touchNode(g->BtAttack);
    advance(0.2f);
    touchNode(g->BtPause);
    advance(0.3f);
    const float hp = g->Enemies[0]->GetHeroHp();
    const size_t calls = g->RoundLog.size();
    advance(10);
    EXPECT_FLOAT_EQ(g->Enemies[0]->GetHeroHp(), hp);
    EXPECT_EQ(g->RoundLog.size(), calls);
    touchNode(g->BtResume);
    advance(6);
    EXPECT_EQ(g->RoundLog.size(), calls + 1);
}

TEST_F(TeamTurnTest, HomeLeavesOnceWithNoStars) {
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    touchNode(g->BtPause);
    advance(0.3f);
    touchNode(g->BtHome);
    touchNode(g->BtHome);
    ASSERT_TRUE(g->Decided);
    advance(1.4f);
    EXPECT_EQ(screen(), "TeamGame");
    advance(0.2f);
    EXPECT_EQ(screen(), "DDirect");
    EXPECT_TRUE(transitionAfterBattle());
    EXPECT_EQ(store().getIntegerForKey(kUserWinStar), 0);
}

// A settings store that refuses the outcome: the result screen, which would
// pay on the stars of an earlier battle, is not opened; the battle says it
// could not save and goes to the main menu, logging what was lost.
TEST_F(TeamTest, AnOutcomeThatIsNotStoredNeverReachesTheResultScreen) {
    sql("UPDATE DataHero SET Atk = 1000000, Hp = 1000000");
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(playUntil([&] { return g->Decided; }, 200));
    engine::LogRecorder log;
    engine::test::FailingStore full(engine::test::FailingStore::Files::Settings);
    ASSERT_TRUE(playUntil([&] { return game() != g || g->LbPause->isVisible(); }, 10));
    ASSERT_EQ(game(), g) << "the battle stays to say so";
    EXPECT_EQ(g->LbPause->getString(), std::string(kNotSavedLine1) + "\n" + kNotSavedLine2);
    EXPECT_TRUE(g->BgPauseMessage->isVisible());
    for (engine::MenuItem* b : {g->BtAttack, g->BtHome, g->BtReplay, g->BtResume}) EXPECT_FALSE(usable(b));
    EXPECT_FALSE(g->BtPause->isVisible()) << "a pause shown over the notice";
    EXPECT_EQ(store().getIntegerForKey(kUserWinStar), 7) << "the earlier value stays";
    bool named = false;
    for (const engine::LogEntry& entry : log.entries())
        named = named || (entry.level == engine::LogLevel::Error &&
                          entry.text.find("the 3 stars of the team battle were not stored") != std::string::npos);
    EXPECT_TRUE(named);
    // The way home is under way from the refusal on: nothing else of the
    // battle answers or leaves meanwhile.
    EXPECT_TRUE(runningScene()->isInputHeld());
    advance(2.4f);
    EXPECT_EQ(game(), g);
    advance(0.2f);
    EXPECT_EQ(screen(), "Home");
    full.Stop();
    store().close();
    EXPECT_EQ(store().getIntegerForKey(kUserWinStar), 7) << "a later start finds the earlier value";
}

TEST_F(TeamTurnTest, ReplayOpensTheBeforeBattleTransitionAndWritesNothing) {
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    touchNode(g->BtPause);
    advance(0.3f);
    touchNode(g->BtReplay);
    step();
    EXPECT_EQ(screen(), "DDirect");
    EXPECT_FALSE(transitionAfterBattle());
    EXPECT_EQ(store().getIntegerForKey(kUserWinStar), 7);  // nothing written
}

TEST_F(TeamTest, FallenFightersLeaveWithTheirPartsAndSurvivorsKeepTheirOwnRecords) {
    sql("UPDATE DataHero SET Atk = 0, Hp = 100000000");
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    std::vector<engine::RefPtr<engine::Node>> gone;  // held to look at after they left
    for (Character* fallen : {g->Heroes[1], g->Enemies[1]}) {
        fallen->SetHeroHp(0);
        for (engine::Node* node :
             {static_cast<engine::Node*>(fallen), static_cast<engine::Node*>(fallen->SpriteShadow),
              static_cast<engine::Node*>(fallen->BarHp), static_cast<engine::Node*>(fallen->SpriteAvatar)}) {
            ASSERT_NE(node, nullptr);
            gone.emplace_back(node);
        }
    }
    ASSERT_TRUE(playUntil([&] { return g->IsRound2() && g->Heroes.size() == 3; }, 300));
    ASSERT_EQ(g->Enemies.size(), 3u);
    EXPECT_EQ(g->Heroes[1]->getHero().HeroName, "Drasko");
    EXPECT_EQ(g->PlayerData[g->HeroRecord[1]].HeroName, "Drasko");
    EXPECT_EQ(g->PlayerData[g->HeroRecord[2]].HeroName, "Tavik");
    for (const auto& node : gone) EXPECT_EQ(node->getParent(), nullptr);
    // The survivors close ranks into the freed slots and round 2 begins.
    ASSERT_TRUE(playUntil([&] { return g->TurnCount >= 1; }, 10));
    EXPECT_NEAR(g->Heroes[1]->getPositionX(), g->GetRunPointHero(1, false).x, 1.0f);
    EXPECT_NEAR(g->Enemies[2]->getPositionX(), g->GetRunPointHero(2, true).x, 1.0f);
}

TEST_F(TeamTurnTest, GuardedHitsShowZeroAndEveryExchangeEndsOnce) {
    sql("UPDATE DataHero SET Atk = 600, Crit = 0, Hp = 100000000");  // nobody falls: no turn is skipped
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->GuardOdds = 1;      // a guard on every other hit or so
    g->FightBackOdds = 0;  // and a fight back after every other guard
    int guards = 0;
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_TRUE(playUntil([&] { return usable(g->BtAttack); }, 30, [](TeamGame&) {}));
        Character* target = g->Enemies[static_cast<size_t>(g->ActiveIndex)];
        const int damage = team::MeleeDamage(600, target->GetHeroDef());
        float hp = target->GetHeroHp();
        const size_t calls = g->RoundLog.size();
        touchNode(g->BtAttack);
        int frames = 0;
        const auto at = [&](float seconds) {
            for (; static_cast<float>(frames) * kFrameTime < seconds; ++frames) step();
        };
        bool cut = false;
        for (float hit : {0.55f, 0.90f, 1.25f, 1.60f, 1.95f, 2.30f}) {
            at(hit + 0.04f);
            const float lost = hp - target->GetHeroHp();
            const std::string text = target->LbHit->getDisplayedString();
            if (cut) {
                EXPECT_FLOAT_EQ(lost, 0) << "after the chain was cut";
                continue;
            }
            if (lost == 0) {
                EXPECT_EQ(text, "0");
                EXPECT_EQ(target->LbHit->getBMFontFilePath(), "fonts/HitText.fnt") << "a guard's 0";
                ++guards;
            } else {
                EXPECT_FLOAT_EQ(lost, static_cast<float>(damage));
                EXPECT_EQ(text, std::to_string(damage));
            }
            cut = g->AttackDelay <= 0;
            hp = target->GetHeroHp();
        }
        at(5.35f);
        EXPECT_EQ(g->RoundLog.size(), calls + 1) << "turn " << turn;
    }
    EXPECT_GT(guards, 0);
    ExpectEachStepClosedOnce(*g);
}

// --- Hurried taps: one action per player turn ----------------------------------

namespace {

using Button = engine::MenuItemImage* TeamGame::*;

struct HurriedTaps {
    const char* name;
    float ki;                   // of the acting hero when the turn opens
    std::vector<Button> first;  // pressed 0.5 s apart beforehand
    std::vector<Button> burst;  // pressed in one frame
    int turnCount;              // 6 s later: 2 once the turn was handed on once, 1 if it goes on
    bool enemyHit;              // the facing enemy lost HP
    float kiAfter;
    const char* form;
};

std::ostream& operator<<(std::ostream& out, const HurriedTaps& c) {
    return out << c.name;
}

const HurriedTaps kHurriedTaps[] = {
    {"AttackTwice", 50, {}, {&TeamGame::BtAttack, &TeamGame::BtAttack}, 2, true, 86, "Class1"},
    {"AttackThenCharge", 50, {}, {&TeamGame::BtAttack, &TeamGame::BtTrans}, 2, true, 86, "Class1"},
    {"AttackThenBeamMenu", 50, {}, {&TeamGame::BtAttack, &TeamGame::BtSkillA}, 2, true, 86, "Class1"},
    {"ChargeThenAttack", 50, {}, {&TeamGame::BtTrans, &TeamGame::BtAttack}, 2, false, 100, "Class1"},
    {"ChargeTwice", 50, {}, {&TeamGame::BtTrans, &TeamGame::BtTrans}, 2, false, 100, "Class1"},
    {"FirstBeamTwice", 100, {&TeamGame::BtSkillA}, {&TeamGame::BtSkillA, &TeamGame::BtSkillA}, 2, true, 67, "Class1"},
    {"SecondBeamThenThird",
     100,
     {&TeamGame::BtSkillA},
     {&TeamGame::BtSkillB, &TeamGame::BtSkillC},
     2,
     true,
     34,
     "Class1"},
    {"BeamThenAttack", 100, {&TeamGame::BtSkillA}, {&TeamGame::BtSkillB, &TeamGame::BtAttack}, 2, true, 34, "Class1"},
    // A transformation does not end the turn, but nothing else acts with it.
    {"TransformThenHighestForm",
     100,
     {&TeamGame::BtTrans},
     {&TeamGame::BtTrans, &TeamGame::BtHighTrans},
     1,
     false,
     0,
     "Class2"},
    {"TransformThenAttack",
     100,
     {&TeamGame::BtTrans},
     {&TeamGame::BtTrans, &TeamGame::BtAttack},
     1,
     false,
     0,
     "Class2"},
    // Attack closes the open beam menu: its buttons act no more from that
    // call, though they are still shown in that frame.
    {"BeamMenuThenAttackThenSecondBeam",
     100,
     {&TeamGame::BtSkillA},
     {&TeamGame::BtAttack, &TeamGame::BtSkillB},
     2,
     true,
     100,
     "Class1"},
};

}  // namespace

class TeamHurriedTapsTest : public TeamTurnTest, public ::testing::WithParamInterface<HurriedTaps> {};

TEST_P(TeamHurriedTapsTest, OnePlayerTurnRunsOneAction) {
    const HurriedTaps& c = GetParam();
    sql("UPDATE DataSkill SET Unlock = 'No'");
    sql("UPDATE DataHero SET Atk = 600, Crit = 0, Hp = 100000000");
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->GuardOdds = 0;  // no guard, so no fight back
    Character* hero = g->Heroes[0];
    hero->BarKi->setPercentage(c.ki);
    const float enemyHp = g->Enemies[0]->GetHeroHp();
    for (Button b : c.first) {
        ASSERT_TRUE(usable(g->*b));
        touchNode(g->*b);
        advance(0.5f);
    }
    for (Button b : c.burst) touchNode(g->*b);
    // Whatever the burst closed acts no more from its closing, still shown or not.
    for (Button b : {&TeamGame::BtAttack, &TeamGame::BtTrans, &TeamGame::BtHighTrans, &TeamGame::BtSkillA,
                     &TeamGame::BtSkillB, &TeamGame::BtSkillC}) {
        EXPECT_FALSE(usable(g->*b)) << (g->*b)->getNormalImageName() << " is live after the burst";
    }
    advance(6.0f);
    EXPECT_EQ(g->TurnCount, c.turnCount);
    EXPECT_EQ(g->RoundLog.size(), static_cast<size_t>(c.turnCount)) << "the opening's call and one per turn";
    EXPECT_EQ(g->Enemies[0]->GetHeroHp() < enemyHp, c.enemyHit);
    EXPECT_EQ(g->Heroes[0]->getHerosClass(), c.form);
    EXPECT_NEAR(ki(g->Heroes[0]), c.kiAfter, 0.01f);
    EXPECT_EQ(g->BtSkillA->getNormalImageName(), "S.png") << "the beam menu stays shut";
}

INSTANTIATE_TEST_SUITE_P(Taps, TeamHurriedTapsTest, ::testing::ValuesIn(kHurriedTaps),
                         [](const auto& info) { return std::string(info.param.name); });

// The pause panel holds the action buttons behind it from the press of
// pause (the battle itself goes on until it has opened), also those of a
// turn whose buttons were still fading in; a closing panel's buttons act no
// more.
TEST_F(TeamTest, ThePausePanelHoldsTheButtonsBehindItFromThePress) {
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    advance(3.75f);  // the first turn opens at 3.7 s; its buttons fade in until 4.2 s
    touchNode(g->BtPause);
    advance(1.0f);
    ASSERT_TRUE(usable(g->BtResume));
    EXPECT_TRUE(g->BtAttack->isVisible());
    EXPECT_FALSE(g->BtAttack->isEnabled()) << "the fade that ends under the panel enables nothing";
    EXPECT_FALSE(g->BtTrans->isEnabled());
    EXPECT_FALSE(g->BtSkillA->isEnabled());
    touchNode(g->BtResume);
    touchNode(g->BtHome);  // the same frame: the panel is closing
    advance(0.3f);
    EXPECT_TRUE(usable(g->BtAttack));
    EXPECT_TRUE(usable(g->BtPause));
    advance(2.0f);
    EXPECT_EQ(screen(), "TeamGame");
    EXPECT_FALSE(g->Decided);

    // Pause and attack in one frame: the attack is held, and the choice is
    // still open once the panel has closed.
    touchNode(g->BtPause);
    touchNode(g->BtAttack);
    advance(1.0f);
    EXPECT_TRUE(g->BtAttack->isVisible()) << "no action folded the buttons";
    touchNode(g->BtResume);
    advance(0.3f);
    EXPECT_TRUE(usable(g->BtAttack));
    advance(10.0f);
    EXPECT_EQ(g->TurnCount, 1);
    EXPECT_EQ(g->RoundLog.size(), 1u);
}

// Whatever the turn shows, the pause panel holds it: the beam menu open, or
// the transformation offer; Resume gives back each button the ki allows
// (at 100 every one).
TEST_F(TeamTurnTest, ThePauseHoldsEveryActionButtonTheTurnShows) {
    sql("UPDATE DataSkill SET Unlock = 'No'");
    struct Row {
        const char* RowName;
        engine::MenuItemImage* TeamGame::*opener;
    };
    const Row rows[] = {
        {"the beam menu open", &TeamGame::BtSkillA},
        {"the transformation offer open", &TeamGame::BtTrans},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.RowName);
        engine::test::ResetHeadlessDirector();
        TeamGame* g = openAtFirstTurn();
        ASSERT_NE(g, nullptr);
        g->Heroes[0]->BarKi->setPercentage(100);
        touchNode(g->*row.opener);
        advance(0.8f);
        std::vector<engine::MenuItemImage*> shown;
        for (engine::MenuItemImage* b :
             {g->BtAttack, g->BtTrans, g->BtHighTrans, g->BtSkillA, g->BtSkillB, g->BtSkillC}) {
            if (usable(b)) shown.push_back(b);
        }
        ASSERT_GE(shown.size(), 3u) << "the opened choice shows its buttons";
        touchNode(g->BtPause);
        advance(0.3f);
        ASSERT_TRUE(usable(g->BtResume));
        for (size_t k = 0; k < shown.size(); ++k)
            EXPECT_FALSE(usable(shown[k])) << "button " << k << " under the panel";
        touchNode(g->BtResume);
        advance(0.3f);
        for (size_t k = 0; k < shown.size(); ++k) EXPECT_TRUE(usable(shown[k])) << "button " << k << " after Resume";
    }
}

// Home leaves once for the result: replay in the same frame and resume
// during the 1.5 s before the scene changes act no more.
TEST_F(TeamTest, HomeThenReplayOrResumeLeavesOnceForTheResult) {
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    advance(4.3f);
    touchNode(g->BtPause);
    advance(0.3f);
    touchNode(g->BtHome);
    touchNode(g->BtReplay);
    advance(0.5f);
    touchNode(g->BtResume);
    advance(0.9f);
    EXPECT_EQ(screen(), "TeamGame");
    EXPECT_TRUE(g->LbPause->isVisible()) << "the panel stays until the scene changes";
    advance(0.2f);
    EXPECT_EQ(screen(), "DDirect");
    EXPECT_TRUE(transitionAfterBattle()) << "the after-battle transition";
    EXPECT_EQ(store().getIntegerForKey(kUserWinStar), 0);
}

// --- What the mutants showed missing -------------------------------------------

namespace {}  // namespace

// A guarded first beam: the guard is drawn as random(0, 5 - m) and, 4.4 s
// later, the fight back as random(0, 4 - m + 1) (m = 0 between equal
// levels). Without a fight back the turn ends at 5.4 s; with one the beam's
// attacker loses HP at once when it starts (4.4 s) and the turn ends at 9.9 s.
struct GuardedBeam {
    const char* name;
    int fightBackDraw;
    float end;
    bool attackerHit;
};
void PrintTo(const GuardedBeam& row, std::ostream* out) {
    *out << row.name;
}
class TeamGuardedBeam : public TeamTurnTest, public ::testing::WithParamInterface<GuardedBeam> {};

TEST_P(TeamGuardedBeam, DrawsItsFightBackAndEndsOnTime) {
    const GuardedBeam& c = GetParam();
    sql("UPDATE DataHero SET Hp = 100000000");
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    Character* hero = g->Heroes[0];
    ASSERT_EQ(hero->GetHeroLv(), g->Enemies[0]->GetHeroLv());
    hero->BarKi->setPercentage(100);
    touchNode(g->BtSkillA);
    advance(0.45f);
    const auto draws = ScriptedDraws::Install(*g, {1, c.fightBackDraw});
    const float heroHp = hero->GetHeroHp();
    const float enemyHp = g->Enemies[0]->GetHeroHp();
    touchNode(g->BtSkillA);  // beam 1, guarded
    long frames = 0;
    const auto until = [&](float t) { stepUntil(frames, t); };
    until(4.35f);
    EXPECT_FLOAT_EQ(hero->GetHeroHp(), heroHp);
    until(4.5f);
    ASSERT_GE(draws->asked.size(), 2u);
    EXPECT_EQ(draws->asked[0], std::make_pair(0, 5)) << "the guard";
    EXPECT_EQ(draws->asked[1], std::make_pair(0, 5)) << "the fight back";
    EXPECT_EQ(hero->GetHeroHp() < heroHp, c.attackerHit);
    until(c.end - 0.05f);
    EXPECT_EQ(g->RoundLog.size(), 1u);
    until(c.end + 0.05f);
    EXPECT_EQ(g->RoundLog.size(), 2u);
    EXPECT_FLOAT_EQ(g->Enemies[0]->GetHeroHp(), enemyHp) << "a guarded beam takes no HP";
}

INSTANTIATE_TEST_SUITE_P(Team, TeamGuardedBeam,
                         ::testing::Values(GuardedBeam{"NoFightBack", 0, 5.4f, false},
                                           GuardedBeam{"FoughtBack", 1, 9.9f, true}),
                         RowName<GuardedBeam>);

// Between rounds a fighter with any HP left stays (1 is enough) and one at 0
// leaves; the survivors move down to the lowest slots.
TEST_F(TeamTest, AFighterWithOneHpLeftStaysAfterTheRound) {
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    Character* last = g->Enemies[2];
    g->Enemies[1]->SetHeroHp(0);
    last->SetHeroHp(1);
    g->Heroes[3]->SetHeroHp(1);
    g->GetNewData();
    ASSERT_EQ(g->Enemies.size(), 3u);
    EXPECT_EQ(g->Enemies[1], last);
    EXPECT_EQ(g->Heroes.size(), 4u);
}

// A round that ends without losses shows its plate at once and hands the
// first turn of the next round on 2.2 s later.
TEST_F(TeamTurnTest, ARoundWithoutLossesShowsTheNextPlateAtOnce) {
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->TurnCount = 24;  // the last turn of round 1 is over
    g->ActionRound();
    EXPECT_TRUE(g->IsRound2());
    EXPECT_EQ(g->ImgBattle->getResourceName(), "Round2Text.png");
    advance(0.1f);
    EXPECT_TRUE(g->ImgBattle->isVisible());
    EXPECT_GT(g->ImgBattle->getOpacity(), 0) << "no delay before the plate";
    advance(2.05f);
    EXPECT_EQ(g->TurnCount, 0);
    advance(0.1f);
    EXPECT_EQ(g->TurnCount, 1);
}

// The pause panel's nodes stand where their table says; the panel grows to
// (1, 0.9) in 0.2 s and folds away to nothing in 0.15 s.
TEST_F(TeamTurnTest, ThePausePanelOpensToItsSizeAndFoldsAway) {
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    const struct {
        const char* name;
        engine::Node* node;
        float x, y, sx, sy;
    } layout[] = {
        {"dim", g->BgPause, 667, 384, 1, 20},          {"title", g->LbPause, 667, 489, 0.95f, 1},
        {"resume", g->BtResume, 467, 354, 1.2f, 1.2f}, {"replay", g->BtReplay, 667, 354, 1.2f, 1.2f},
        {"home", g->BtHome, 867, 354, 1.2f, 1.2f},     {"pause", g->BtPause, 667, 649, 1, 1},
    };
    for (const auto& l : layout) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.node->getPosition(), engine::Vec2(l.x, l.y));
        EXPECT_FLOAT_EQ(l.node->getScaleX(), l.sx);
        EXPECT_FLOAT_EQ(l.node->getScaleY(), l.sy);
    }
    EXPECT_EQ(g->BgPause->getOpacity(), 70);
    EXPECT_EQ(g->BgPauseMessage->getPosition(), engine::Vec2(667, 374));
    touchNode(g->BtPause);
    advance(0.1f);
    EXPECT_NEAR(g->BgPauseMessage->getScaleY(), 0.45f, 0.05f);
    advance(0.15f);
    EXPECT_FLOAT_EQ(g->BgPauseMessage->getScaleX(), 1);
    EXPECT_FLOAT_EQ(g->BgPauseMessage->getScaleY(), 0.9f);
    touchNode(g->BtResume);
    advance(0.1f);
    EXPECT_TRUE(g->BgPauseMessage->isVisible());
    advance(0.1f);
    EXPECT_FLOAT_EQ(g->BgPauseMessage->getScaleX(), 0);
    EXPECT_FALSE(g->BgPauseMessage->isVisible());
    EXPECT_FALSE(g->BgPause->isVisible());
}

// A transformation opens the title plate to (1.1, 1.2) in 0.1 s, shows the
// form's name for 1.1 s and folds the plate back to (1.1, 0) by 1.3 s.
TEST_F(TeamTurnTest, TheTransformationShowsTheFormsNameForOnePointOneSeconds) {
    sql("UPDATE DataSkill SET Unlock = 'No' WHERE HeroUsed = 'Hero'");
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->Heroes[0]->BarKi->setPercentage(100);
    touchNode(g->BtTrans);
    advance(0.5f);
    touchNode(g->BtTrans);
    Character* now = g->Heroes[0];
    ASSERT_EQ(now->getHerosClass(), "Class2");
    const DesignSize frame = DesignSize::Current();
    long frames = 0;
    const auto until = [&](float t) { stepUntil(frames, t); };
    until(0.05f);
    EXPECT_FALSE(now->LbHeroSkill->isVisible());
    until(0.15f);
    EXPECT_FLOAT_EQ(now->SpriteTitleZant->getScaleX(), frame.ScaleX(1.1f));
    EXPECT_FLOAT_EQ(now->SpriteTitleZant->getScaleY(), frame.ScaleY(1.2f));
    EXPECT_TRUE(now->LbHeroSkill->isVisible());
    EXPECT_EQ(now->LbHeroSkill->getString(), now->getDataHeroSkill()[4].SkillName);
    until(1.15f);
    EXPECT_TRUE(now->LbHeroSkill->isVisible());
    until(1.25f);
    EXPECT_FALSE(now->LbHeroSkill->isVisible());
    until(1.35f);
    EXPECT_FLOAT_EQ(now->SpriteTitleZant->getScaleY(), 0);
}

// A decided battle shows its plate at once, leaves 2.2 s + 1.5 s later with
// its stars for the result screen, and hides the top banner when it starts
// to leave.
TEST_F(TeamTurnTest, AWonBattleHandsItsStarsOverAfterThePlate) {
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    for (Character* enemy : g->Enemies) enemy->SetHeroHp(0);
    g->ActionRound();
    EXPECT_EQ(g->WinStar, 3);
    EXPECT_EQ(g->ImgBattle->getResourceName(), "Victory.png");
    EXPECT_FALSE(g->BgBlackRound->isVisible());
    advance(2.15f);
    EXPECT_EQ(store().getIntegerForKey(kUserWinStar), 7);
    advance(1.5f);
    EXPECT_EQ(screen(), "TeamGame");
    advance(0.1f);
    EXPECT_EQ(screen(), "DDirect");
    EXPECT_TRUE(transitionAfterBattle());
    EXPECT_EQ(store().getIntegerForKey(kUserWinStar), 3);
}

// Once the outcome is decided nothing is left to pause: a pause tapped
// just before the decision never opens its panel, and a panel already up
// keeps its resume and home but offers no replay. Every road hands the
// decided stars on to the after-battle transition.
class TeamDecidedTest : public TeamTurnTest {
  protected:
    // `pausedBefore`: seconds between the pause's tap and the decision; < 0: no pause.
    void DecideAfterPause(float pausedBefore) {
        TeamGame* g = openAtFirstTurn();
        ASSERT_NE(g, nullptr);
        if (pausedBefore >= 0.0f) {
            ASSERT_TRUE(touchNode(g->BtPause));
            advance(pausedBefore);
        }
        const bool panelUp = g->LbPause->isVisible();
        for (Character* enemy : g->Enemies) enemy->SetHeroHp(0);
        g->ActionRound();
        ASSERT_TRUE(g->Decided);
        advance(0.2f);
        EXPECT_FALSE(engine::IsReachable(*g->BtPause)) << "a pause offered after the decision";
        EXPECT_FALSE(g->BtPause->isVisible());
        EXPECT_FALSE(engine::IsReachable(*g->BtReplay)) << "a replay would throw the decided win away";
        EXPECT_EQ(g->BgPause->isVisible(), panelUp) << "only a panel that was up stays";
        touchNode(g->BtPause);
        touchNode(g->BtReplay);
        if (panelUp) {
            ASSERT_TRUE(touchNode(g->BtResume));
            advance(0.3f);
            EXPECT_FALSE(g->BtPause->isVisible()) << "the closing panel brings no pause back";
        }
        ASSERT_TRUE(playUntil([&] { return game() != g; }, 5.0f));
        EXPECT_EQ(screen(), "DDirect");
        EXPECT_TRUE(transitionAfterBattle()) << "the after-battle transition, not a new battle";
        EXPECT_EQ(store().getIntegerForKey(kUserWinStar), 3);
    }
};

TEST_F(TeamDecidedTest, WithoutAPause) {
    DecideAfterPause(-1.0f);
}

TEST_F(TeamDecidedTest, WithThePanelStillOpening) {
    DecideAfterPause(0.1f);
}

TEST_F(TeamDecidedTest, WithThePanelUp) {
    DecideAfterPause(0.3f);
}

// A round that ends with losses, from its end (t = 0): the fallen fade out,
// leave the lists at 0.8 s, the survivors close ranks from 1.1 s in 0.4 s,
// the next round's plate shows at 2.5 s, its band opens at 3.0 s and the
// first turn comes at 4.7 s.
TEST_F(TeamTurnTest, ARoundWithLossesClosesRanksOnItsTimeLine) {
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->Heroes[1]->SetHeroHp(0);
    g->Enemies[1]->SetHeroHp(0);
    Character* moved = g->Heroes[2];
    const float from = moved->getPositionX();
    const float to = g->GetRunPointHero(1, false).x;
    ASSERT_NE(static_cast<int>(from), static_cast<int>(to));
    g->TurnCount = 24;
    g->ActionRound();
    long frames = 0;
    const auto until = [&](float t) { stepUntil(frames, t); };
    until(0.75f);
    EXPECT_EQ(g->Heroes.size(), 4u);
    until(0.85f);
    ASSERT_EQ(g->Heroes.size(), 3u);
    EXPECT_EQ(g->Heroes[1], moved);
    until(1.05f);
    EXPECT_FLOAT_EQ(moved->getPositionX(), from);
    until(1.55f);
    EXPECT_FLOAT_EQ(moved->getPositionX(), to);
    until(2.45f);
    EXPECT_EQ(g->ImgBattle->getOpacity(), 0);
    until(2.55f);
    EXPECT_GT(g->ImgBattle->getOpacity(), 0);
    EXPECT_EQ(g->ImgBattle->getResourceName(), "Round2Text.png");
    until(2.95f);
    EXPECT_FLOAT_EQ(g->BgBlackRound->getScaleY(), 0);
    until(3.05f);
    EXPECT_FLOAT_EQ(g->BgBlackRound->getScaleY(), 2.15f);
    until(4.65f);
    EXPECT_EQ(g->TurnCount, 0);
    until(4.75f);
    EXPECT_EQ(g->TurnCount, 1);
}

// Closing ranks, every piece a survivor moves, on both sides: the fighter,
// its shadow and (heroes only) its outfit overlays arrive together 0.4 s after
// the move starts at 1.1 s; the portrait, bars and HP number take 0.8 s for
// slots 0 and 1 and 1.1 s for slots 2 and 3.
TEST_F(TeamTurnTest, ClosingRanksBringsEveryPieceOfASurvivorToItsSlotOnTime) {
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->Heroes[0]->SetHeroHp(0);
    g->Enemies[0]->SetHeroHp(0);
    g->TurnCount = 24;
    g->ActionRound();
    long frames = 0;
    stepUntil(frames, 0.9f);  // the fallen have left the lists
    ASSERT_EQ(g->Heroes.size(), 3u);
    ASSERT_EQ(g->Enemies.size(), 3u);
    struct Piece {
        std::string name;
        const engine::Node* node;
        engine::Vec2 to;
        float arrives;
        float arrived = -1;
    };
    std::vector<Piece> pieces;
    constexpr float kStart = 1.1f;
    for (bool enemy : {false, true}) {
        const std::vector<Character*>& side = enemy ? g->Enemies : g->Heroes;
        for (size_t i = 0; i < side.size(); ++i) {
            const Character* f = side[i];
            const int slot = static_cast<int>(i);
            const std::string who = std::string(enemy ? "enemy " : "hero ") + std::to_string(slot) + " ";
            const engine::Vec2 p = g->GetRunPointHero(slot, enemy);
            const float bars = kStart + (slot < 2 ? 0.8f : 1.1f);
            pieces.push_back({who + "body", f, p, kStart + 0.4f});
            pieces.push_back({who + "shadow", f->SpriteShadow, p, kStart + 0.4f});
            if (!enemy) {
                for (const engine::Sprite* overlay : f->Overlays()) {
                    pieces.push_back({who + "overlay", overlay, p, kStart + 0.4f});
                }
            }
            pieces.push_back({who + "portrait", f->SpriteAvatar, g->GetLocalIconMove(slot, enemy), bars});
            pieces.push_back({who + "HP bar", f->BarHp, g->GetLocalProgressMove(slot, enemy), bars});
            pieces.push_back({who + "ki bar", f->BarKi, g->GetLocalKiProgressMove(slot, enemy), bars});
            pieces.push_back({who + "HP number", f->LbHp, g->GetLocalLabelMove(slot, enemy), bars});
        }
    }
    const auto there = [](const Piece& piece) { return piece.node->getPosition().distance(piece.to) < 0.5f; };
    for (const Piece& piece : pieces) {
        ASSERT_NE(piece.node, nullptr) << piece.name;
        EXPECT_FALSE(there(piece)) << piece.name << " starts away from its new slot";
    }
    while (static_cast<float>(frames) * kFrameTime < 2.5f) {
        step();
        ++frames;
        for (Piece& piece : pieces) {
            if (piece.arrived < 0 && there(piece)) piece.arrived = static_cast<float>(frames) * kFrameTime;
        }
    }
    for (const Piece& piece : pieces) EXPECT_NEAR(piece.arrived, piece.arrives, 0.05f) << piece.name;
}

// A survivor that closes ranks, on either side, is drawn at its new slot's
// depth and keeps its damage text over the sparks.
TEST_F(TeamTurnTest, ClosingRanksRedrawsEachSurvivorAtItsNewSlot) {
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->Heroes[0]->SetHeroHp(0);
    g->Enemies[1]->SetHeroHp(0);
    g->TurnCount = 24;
    g->ActionRound();
    advance(1.6f);  // the ranks closed by 1.55 s
    ASSERT_EQ(g->Heroes.size(), 3u);
    ASSERT_EQ(g->Enemies.size(), 3u);
    for (bool enemy : {false, true}) {
        const std::vector<Character*>& side = enemy ? g->Enemies : g->Heroes;
        const size_t first = enemy ? 1 : 0;  // the slots from the fallen one on moved up
        for (size_t slot = first; slot < side.size(); ++slot) {
            SCOPED_TRACE(testing::Message() << (enemy ? "enemy" : "hero") << " slot " << slot);
            EXPECT_EQ(side[slot]->getLocalZOrder(), static_cast<int>(slot) + 2);
            ASSERT_NE(side[slot]->LbHit, nullptr);
            EXPECT_EQ(side[slot]->LbHit->getLocalZOrder(), 101);
        }
    }
}

// The two hints over the buttons, by the acting hero's ki: the beam hint
// from 33, the transformation hint only at exactly 100 and only below a
// higher form that is open; both show after the delay given.
struct ButtonHints {
    const char* name;
    float ki;
    bool formsOpen;
    bool transGlow, skillGlow;
};
void PrintTo(const ButtonHints& row, std::ostream* out) {
    *out << row.name;
}
class TeamButtonHints : public TeamTurnTest, public ::testing::WithParamInterface<ButtonHints> {};

TEST_P(TeamButtonHints, BlinkByKiAndForm) {
    const ButtonHints& c = GetParam();
    if (c.formsOpen) sql("UPDATE DataSkill SET Unlock = 'No' WHERE HeroUsed = 'Hero'");
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->Heroes[0]->BarKi->setPercentage(c.ki);
    g->TransGlow->setVisible(false);
    g->SkillGlow->setVisible(false);
    g->CheckCoolDownBt(0.8f);
    advance(0.75f);
    EXPECT_FALSE(g->TransGlow->isVisible());
    EXPECT_FALSE(g->SkillGlow->isVisible());
    advance(0.1f);
    EXPECT_EQ(g->TransGlow->isVisible(), c.transGlow);
    EXPECT_EQ(g->SkillGlow->isVisible(), c.skillGlow);
}

INSTANTIATE_TEST_SUITE_P(Team, TeamButtonHints,
                         ::testing::Values(ButtonHints{"KiBelowABeam", 32.9f, true, false, false},
                                           ButtonHints{"KiOfOneBeam", 33, true, false, true},
                                           ButtonHints{"KiJustBelowFull", 99.5f, true, false, true},
                                           ButtonHints{"FullKiWithAHigherForm", 100, true, true, true},
                                           ButtonHints{"FullKiWithNoHigherForm", 100, false, false, true}),
                         RowName<ButtonHints>);

// The pause panel hides the hints and holds their delay: a hint due while it
// is up shows only after the resume, and one already blinking comes back.
TEST_F(TeamTurnTest, TheButtonHintsStayOffUnderThePausePanel) {
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->Heroes[0]->BarKi->setPercentage(50);
    g->SkillGlow->setVisible(false);
    g->CheckCoolDownBt(0.8f);
    advance(0.2f);
    touchNode(g->BtPause);
    for (int i = 0; i < 20; ++i) {
        advance(0.1f);
        ASSERT_FALSE(g->SkillGlow->isVisible()) << "at " << 0.1f * static_cast<float>(i + 1) << " s of the pause";
    }
    ASSERT_TRUE(touchNode(g->BtResume));
    advance(0.55f);
    EXPECT_FALSE(g->SkillGlow->isVisible()) << "what was left of the delay runs after the resume";
    advance(0.1f);
    EXPECT_TRUE(g->SkillGlow->isVisible());

    touchNode(g->BtPause);
    advance(0.05f);
    EXPECT_FALSE(g->SkillGlow->isVisible()) << "off from the press";
    advance(0.25f);
    ASSERT_TRUE(touchNode(g->BtResume));
    advance(0.3f);
    EXPECT_TRUE(g->SkillGlow->isVisible()) << "a hint shown before the pause is shown again";
    EXPECT_FALSE(g->TransGlow->isVisible());
}

// The charge fills the bar to 100 in 1.0 s and takes the whole turn:
// the turn is handed on 2.5 s after the press, once.
TEST_F(TeamTurnTest, TheChargeTakesTheTurnForTwoAndAHalfSeconds) {
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    g->Heroes[0]->BarKi->setPercentage(40);
    touchNode(g->BtTrans);
    long frames = 0;
    const auto until = [&](float t) { stepUntil(frames, t); };
    until(0.5f);
    // Half-way through the fill from 40 to 100: 70, give or take a frame's
    // step of 1.
    EXPECT_NEAR(ki(g->Heroes[0]), 70, 1.0f);
    until(1.05f);
    EXPECT_FLOAT_EQ(ki(g->Heroes[0]), 100);
    until(2.45f);
    EXPECT_EQ(g->RoundLog.size(), 1u);
    until(2.55f);
    EXPECT_EQ(g->RoundLog.size(), 2u);
    EXPECT_FLOAT_EQ(ki(g->Heroes[0]), 100);
}

// Each handler's own sound: the action buttons play no click, the pause
// panel's buttons click when music is on; a guarded beam plays "doZant.wav"
// when its guard pose comes (2.5 s), and only with music on.
class TeamHandlerSounds : public TeamTurnTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TeamHandlerSounds, EachHandlerPlaysItsOwnSoundOnlyWithMusic) {
    const bool music = GetParam();
    store().setBoolForKey(kUserMusic, music);
    TeamGame* g = openAtFirstTurn();
    ASSERT_NE(g, nullptr);
    const auto count = [&](const char* sound) {
        const auto effects = audio().effectsPlayed();
        return std::count(effects.begin(), effects.end(), sound);
    };
    g->Heroes[0]->BarKi->setPercentage(100);
    audio().clear();
    touchNode(g->BtSkillA);  // opens the beam menu
    advance(0.45f);
    ScriptedDraws::Install(*g, {1, 0});  // the beam is guarded, no fight back
    touchNode(g->BtSkillA);              // fires it
    EXPECT_EQ(count("BtClick.mp3"), 0) << "the action buttons only tap";
    advance(2.45f);
    EXPECT_EQ(count("doZant.wav"), 0);
    advance(0.1f);
    EXPECT_EQ(count("doZant.wav"), music ? 1 : 0);
    touchNode(g->BtPause);
    advance(0.3f);
    EXPECT_EQ(count("BtClick.mp3"), music ? 1 : 0);
    touchNode(g->BtResume);
    EXPECT_EQ(count("BtClick.mp3"), music ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Team, TeamHandlerSounds, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "MusicOn" : "MusicOff");
});
