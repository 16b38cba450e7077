#pragma once

#include <string>

// The scripts of a new player's road, shared by the road's tests and its
// benchmark. They play with the seed 7 on a fresh data folder.
namespace road_test::scripts {

// The loading screen, the first-run set-up and the home menu's entrance with
// the tutorial's first hint.
inline constexpr char kFirstStart[] =
    "scene\n"
    "wait 20\n"
    "scene\n"
    "dump\n";

// From the home menu's hint to the first battle: mode panel, story map,
// fight, the tutorial's unlock and select, the transition.
inline constexpr char kToTheFirstBattle[] =
    "tap MapBt.png\n"
    "wait 3\n"
    "tap StoryBt.png\n"
    "wait 5\n"
    "scene\n"
    "tap FightBt.png\n"
    "wait 5\n"
    "scene\n"
    "tap UnlockHero.png\n"
    "wait 3\n"
    "tap CostButton.png\n"
    "wait 3\n"
    "tap SelectedHero.png\n"
    "wait 9\n"
    "scene\n";

// The battle tutorial played by touches, lesson by lesson: the pad (a
// steering move arms the lesson timer); a walk up to the enemy and an attack
// that lands; two landed attacks and the combo button they bring up; the ki
// button held until the bar is full; the skill button and its first
// technique, whose end opens the closing lesson.
inline constexpr char kBattleTutorial[] =
    "wait 10\n"
    "drag 260 204 330 214 0.5\n"
    "release\n"
    "wait 14.9\n"
    "drag 260 204 340 204 0.3\n"
    "wait 0.15\n"
    "release\n"
    "wait 0.2\n"
    "tap F.png\n"
    "wait 10.3\n"
    "tap F.png\n"
    "wait 0.3\n"
    "tap F.png\n"
    "wait 0.3\n"
    "tap Combo1Bt.png\n"
    "wait 20\n"
    "touch 1237 304\n"
    "wait 7\n"
    "release\n"
    "wait 13.8\n"
    "dump\n"
    "touch 1077 254\n"
    "release\n"
    "wait 0.15\n"
    "tap Spec1.png\n"
    "wait 13\n"
    "settings\n";

// A bout of the fight after the tutorial: facing left and attacking, then
// facing right and attacking; `lastTaps` cuts the second series short.
inline std::string Bout(int lastTaps = 6) {
    std::string moves = "drag 240 204 200 204 0.1\nrelease\n";
    for (int i = 0; i < 6; ++i) moves += "tap F.png\nwait 0.3\n";
    moves += "drag 260 204 300 204 0.1\nrelease\n";
    for (int i = 0; i < lastTaps; ++i) moves += "tap F.png\nwait 0.3\n";
    return moves;
}

// The first story battle fought to its win with the seed of the road: the
// waves fought bout by bout, a walk to the right into each next wave, the
// last enemy down in the tenth wave's eighth bout.
inline std::string FightToTheWin() {
    std::string moves;
    for (int wave = 0; wave < 10; ++wave) {
        const int bouts = wave < 9 ? 12 : 7;
        for (int i = 0; i < bouts; ++i) moves += Bout();
        if (wave < 9) moves += "drag 260 204 340 204 0.2\nwait 6\nrelease\n";
    }
    return moves + Bout(5);
}

// Past the tutorial the home menu asks for a rating first (declined here),
// then the story map's first fight opens hero selection with the custom hero.
inline constexpr char kToASecondBattle[] =
    "wait 20\n"
    "tap CancelBt.png\n"
    "wait 1\n"
    "tap MapBt.png\n"
    "wait 3\n"
    "tap StoryBt.png\n"
    "wait 5\n"
    "tap FightBt.png\n"
    "wait 5\n"
    "tap SelectedHero.png\n"
    "wait 9\n"
    "scene\n";

// The home menu's boss door to the first boss page and its fight button.
inline constexpr char kToTheFirstBoss[] =
    "wait 20\n"
    "tap CancelBt.png\n"
    "wait 1\n"
    "tap BossBt.png\n"
    "wait 3\n"
    "scene\n"
    "tap FightBt.png\n"
    "wait 3\n";

// Hero selection for a boss fight: the two heroes it needs, then its fight
// button, which takes the fee.
inline constexpr char kTwoHeroesToTheBossFight[] =
    "tap SelectedHero.png\n"
    "wait 2\n"
    "tap TapRight.png\n"
    "wait 2\n"
    "tap SelectedHero.png\n"
    "wait 2\n"
    "tap FightBt.png\n"
    "wait 12\n"
    "scene\n";

// Where the window's run of the story road saves its pictures; a road
// without them is the headless one.
struct StoryShots {
    std::string home;
    std::string battle;
    std::string result;
};

// The story road of the tutorial from the home menu's first hint to the home
// menu again, with the result screen's nodes and the settings printed.
inline std::string StoryRoad(const StoryShots& shots = {}) {
    const auto shot = [](const std::string& file) { return file.empty() ? std::string() : "screenshot " + file + "\n"; };
    return "wait 20\n" + shot(shots.home) + kToTheFirstBattle + shot(shots.battle) + kBattleTutorial +
           FightToTheWin() + "wait 6\nscene\nwait 10\n" + shot(shots.result) +
           "dump\nsettings\ntap CloseBt.png\nwait 3\nscene\n";
}

// A second battle in which the hero does nothing, to its lost result and the
// story map the result screen leads back to.
inline std::string LostSecondBattle() {
    return std::string(kToASecondBattle) + "wait 100\nscene\nwait 15\ndump\ntap CloseBt.png\nwait 3\nscene\n";
}

}  // namespace road_test::scripts
