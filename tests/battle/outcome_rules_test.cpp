/*
 * Pins down how a battle ends: a snapshot of one frame goes through DecideOutcome, which answers
 * with a verdict, a number for the result screen and a banner, and ResultBanner turns the last two
 * into the picture shown. The large table covers the modes row by row, including the ties where
 * both sides fall in the same frame. Smaller tests fix the star thresholds and the condition for
 * the result ad.
 */
#include <gtest/gtest.h>

#include "battle/OutcomeRules.h"
#include "common/SettingsKeys.h"

using namespace battle;

namespace {

// A frame of play in `mode`: nobody dead, clock mid-way, round 1.
BattleState Frame(int mode) {
    // The values set here are deliberately neutral, so a row built on this frame ends the battle
    // only through the fields it changes itself. With timeCount left at 0, for instance, the timed
    // modes would already be out of time.
    BattleState s;
    s.mode = mode;
    s.timeCount = 50;
    // Full health earns three stars, so rows about lower ratings have to set their own hp.
    s.activeHeroHp = 100.0f;
    s.partnerAlive = true;
    return s;
}

}  // namespace

// Every row of the referee's table, with the banner the result sequence then
// shows (the caller's picture passed through ResultBanner).
TEST(Outcome, EveryRowOfTheTable) {
    struct Case {
        const char* what;
        BattleState state;
        Verdict verdict;
        // The meaning depends on the mode: stars for story, free and boss wins, the score in
        // survival (480 gives 480), and killCount - 1 for a lost arena run, so losing the first
        // stage gives -1.
        int winStar;
        const char* shown;  // the result banner ("" when the verdict is not End)
    };
    // Takes a fresh frame by value and edits the copy, so no row can leak its changes into
    // another. The generic parameter lets each row pass its own lambda.
    auto with = [](int mode, auto change) {
        BattleState s = Frame(mode);
        change(s);
        return s;
    };
    // Row order does not matter, but the precedence inside the rules does. In story, free and
    // survival a dead hero outranks beaten enemies, so a tie is a loss; in boss mode a round 3 win
    // outranks the fallen hero. Untimed story rates by hp, timed story and free by seconds left. A
    // timed story that runs out with the hero alive is still a one-star win, while free mode
    // loses. Arena goes on when the clock is out and the enemy still stands, even with a dead
    // hero.
    const Case cases[] = {
        {"story: nothing yet", Frame(ModeStory), Verdict::Continue, 0, ""},
        {"story: a hero dies", with(ModeStory, [](auto& s) { s.anyHeroDead = true; }), Verdict::End, 0, "LoseText.png"},
        {"story 2: the partner dies", with(ModeStoryTwo, [](auto& s) { s.anyHeroDead = true; }), Verdict::End, 0,
         "LoseText.png"},
        {"story: round 1 cleared", with(ModeStory, [](auto& s) { s.allEnemiesDead = true; }), Verdict::NextRound, 0,
         ""},
        {"story: round 2 cleared", with(ModeStory, [](auto& s) { s.allEnemiesDead = true, s.round = 2; }),
         Verdict::NextRound, 0, ""},
        {"story: won with 70 hp",
         with(ModeStory, [](auto& s) { s.allEnemiesDead = true, s.round = 3, s.activeHeroHp = 70; }), Verdict::End, 3,
         "Victory.png"},
        {"story: won with 69.5 hp",
         with(ModeStoryTwo, [](auto& s) { s.allEnemiesDead = true, s.round = 3, s.activeHeroHp = 69.5f; }),
         Verdict::End, 2, "Victory.png"},
        {"story: won with 34 hp",
         with(ModeStory, [](auto& s) { s.allEnemiesDead = true, s.round = 3, s.activeHeroHp = 34; }), Verdict::End, 1,
         "Victory.png"},
        {"story: won with 5 hp",
         with(ModeStory, [](auto& s) { s.allEnemiesDead = true, s.round = 3, s.activeHeroHp = 5; }), Verdict::End, 1,
         "Victory.png"},
        {"story: hero and last enemy fall together",
         with(ModeStory, [](auto& s) { s.allEnemiesDead = true, s.round = 3, s.anyHeroDead = true; }), Verdict::End, 0,
         "LoseText.png"},
        {"timed story: clock out, hero alive", with(ModeStoryTimed, [](auto& s) { s.timeCount = 0; }), Verdict::End, 1,
         "Victory.png"},
        {"timed story: clock out, hero dead",
         with(ModeStoryTwoTimed, [](auto& s) { s.timeCount = 0, s.anyHeroDead = true; }), Verdict::End, 0,
         "LoseText.png"},
        {"timed story: a hero dies", with(ModeStoryTimed, [](auto& s) { s.anyHeroDead = true; }), Verdict::End, 0,
         "LoseText.png"},
        {"timed story: round 2 cleared", with(ModeStoryTimed, [](auto& s) { s.allEnemiesDead = true, s.round = 2; }),
         Verdict::NextRound, 0, ""},
        {"timed story: won at 40 s",
         with(ModeStoryTimed, [](auto& s) { s.allEnemiesDead = true, s.round = 3, s.timeCount = 40; }), Verdict::End, 3,
         "Victory.png"},
        {"timed story: won at 20 s",
         with(ModeStoryTwoTimed, [](auto& s) { s.allEnemiesDead = true, s.round = 3, s.timeCount = 20; }), Verdict::End,
         2, "Victory.png"},
        {"free: won at 39 s", with(ModeFree, [](auto& s) { s.allEnemiesDead = true, s.round = 3, s.timeCount = 39; }),
         Verdict::End, 2, "Victory.png"},
        {"free: won at 19 s", with(ModeFree, [](auto& s) { s.allEnemiesDead = true, s.round = 3, s.timeCount = 19; }),
         Verdict::End, 1, "Victory.png"},
        {"free: the hero dies", with(ModeFree, [](auto& s) { s.anyHeroDead = true; }), Verdict::End, 0, "LoseText.png"},
        {"free: clock out before the enemy is beaten", with(ModeFree, [](auto& s) { s.timeCount = 0; }), Verdict::End,
         0, "LoseText.png"},
        {"free: hero and enemy fall together",
         with(ModeFree, [](auto& s) { s.allEnemiesDead = true, s.anyHeroDead = true; }), Verdict::End, 0,
         "LoseText.png"},
        {"survival: wave cleared", with(ModeSurvival, [](auto& s) { s.allEnemiesDead = true, s.round = 9; }),
         Verdict::NextRound, 0, ""},
        {"survival: the hero dies with 480",
         with(ModeSurvival, [](auto& s) { s.anyHeroDead = true, s.expScore = 480; }), Verdict::End, 480, "Defeat.png"},
        {"survival: the hero dies with 0", with(ModeSurvival, [](auto& s) { s.anyHeroDead = true; }), Verdict::End, 0,
         "LoseText.png"},
        {"survival: hero and last enemy fall together",
         with(ModeSurvival, [](auto& s) { s.anyHeroDead = true, s.allEnemiesDead = true, s.expScore = 60; }),
         Verdict::End, 60, "Defeat.png"},
        {"arena: first stage lost", with(ModeArena, [](auto& s) { s.anyHeroDead = true; }), Verdict::End, -1,
         "Defeat.png"},
        {"arena: third stage lost", with(ModeArena, [](auto& s) { s.anyHeroDead = true, s.killCount = 2; }),
         Verdict::End, 1, "Defeat.png"},
        {"arena: a stage cleared", with(ModeArena, [](auto& s) { s.allEnemiesDead = true, s.killCount = 3; }),
         Verdict::ArenaStage, 0, ""},
        {"arena: clock at 0, enemy beaten", with(ModeArena, [](auto& s) { s.allEnemiesDead = true, s.timeCount = 0; }),
         Verdict::ArenaStage, 0, ""},
        {"arena: clock at 0, enemy standing, hero dead",
         with(ModeArena, [](auto& s) { s.anyHeroDead = true, s.timeCount = 0; }), Verdict::Continue, 0, ""},
        {"arena: clock below 0 goes on", with(ModeArena, [](auto& s) { s.timeCount = -4; }), Verdict::Continue, 0, ""},
        {"arena: eighth stage cleared", with(ModeArena, [](auto& s) { s.allEnemiesDead = true, s.killCount = 7; }),
         Verdict::ArenaStage, 7, "Victory.png"},
        {"boss: beaten in round 1", with(ModeBoss1, [](auto& s) { s.allEnemiesDead = true; }), Verdict::BossFormChange,
         0, ""},
        {"boss: beaten in round 2", with(ModeBoss4, [](auto& s) { s.allEnemiesDead = true, s.round = 2; }),
         Verdict::BossFormChange, 0, ""},
        {"boss: beaten in round 3", with(ModeBoss6, [](auto& s) { s.allEnemiesDead = true, s.round = 3; }),
         Verdict::End, 3, "Victory.png"},
        {"boss: hero falls, partner lives", with(ModeBoss2, [](auto& s) { s.activeHeroDead = true; }),
         Verdict::HeroSwap, 0, ""},
        {"boss: hero falls, partner dead too",
         with(ModeBoss3, [](auto& s) { s.activeHeroDead = true, s.partnerAlive = false; }), Verdict::End, 0,
         "Defeat.png"},
        {"boss: only the hero in control counts", with(ModeBoss1, [](auto& s) { s.anyHeroDead = true; }),
         Verdict::Continue, 0, ""},
        {"boss: hero and boss fall together",
         with(ModeBoss5, [](auto& s) { s.activeHeroDead = true, s.allEnemiesDead = true, s.round = 3; }), Verdict::End,
         3, "Victory.png"},
        {"team battle: not this screen's", with(ModeTeam, [](auto& s) { s.anyHeroDead = true; }), Verdict::Continue, 0,
         ""},
    };
    for (const Case& c : cases) {
        // Names the row in failure messages, since the expectations below are shared by the whole
        // table.
        SCOPED_TRACE(c.what);
        const Outcome outcome = DecideOutcome(c.state);
        EXPECT_EQ(outcome.verdict, c.verdict);
        EXPECT_EQ(outcome.winStar, c.winStar);
        // The verdict alone is not enough: clearing the eighth arena stage (killCount 7) still
        // answers ArenaStage but carries a banner, and that row expects Victory.png. Ordinary
        // stage clears have an empty banner and show nothing.
        const bool ends = outcome.verdict == Verdict::End || !outcome.banner.empty();
        // The banner from the rules is not final. ResultBanner also looks at mode and number,
        // which is how a survival death with 0 points shows LoseText.png and one with 480 shows
        // Defeat.png.
        EXPECT_EQ(ends ? ResultBanner(c.state.mode, outcome.winStar, outcome.banner) : "", c.shown);
    }
}

// Both scales are checked on either side of their thresholds. Lower bounds are inclusive, and a
// win is worth at least one star however little is left.
TEST(Outcome, StarBands) {
    struct Case {
        float hp;
        int stars;
    };
    // Only the first element names Case; the list's type is deduced from it, so the plain braces
    // that follow can convert. The bands start at 70 and 35, and hp above 100 still gives three
    // stars.
    for (const Case& c : {Case{200, 3}, {70, 3}, {69.5f, 2}, {35, 2}, {34.9f, 1}, {15, 1}, {14.9f, 1}, {0.5f, 1}}) {
        EXPECT_EQ(StarsByHp(c.hp), c.stars) << c.hp;
    }
    // Whole seconds, with bands starting at 40 and 20. As above, the first pair fixes the element
    // type for the rest.
    for (auto [seconds, stars] : {std::pair{99, 3}, {40, 3}, {39, 2}, {20, 2}, {19, 1}, {1, 1}}) {
        EXPECT_EQ(StarsBySeconds(seconds), stars) << seconds;
    }
}

TEST(Outcome, FullScreenAdOnlyAfterTheTutorial) {
    // Both conditions must hold: the flag is true and the tutorial step is 0. Steps 3 and 10 both
    // suppress the ad, so any rewrite must not treat a high step as finished.
    EXPECT_TRUE(ShowsResultAd(true, 0));
    EXPECT_FALSE(ShowsResultAd(true, 10));
    EXPECT_FALSE(ShowsResultAd(true, 3));
    EXPECT_FALSE(ShowsResultAd(false, 0));
}
