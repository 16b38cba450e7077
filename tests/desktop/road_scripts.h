#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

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

// The first story battle, after the tutorial, fought to its win with the
// seed of the road, three rounds: the moves follow the enemies up and down
// the lanes they come in on, and the hero ends with enough health for three
// stars.
inline constexpr char kFirstBattleMoves[] =
    "r8 >4 r50 >4 u7 <4 d6 >4 u7 l25 l12 <4 d7 l20 <4 l42 <4 d7 d7 d7 d7 d7 d7 d7 d7 d7 d7 d7 l60 l58 l22 "
    "l11 <4 l51 l24 <4 w w w w d27 d9 >4 >4 >4 >4 >4 <4 u39 u11 l26 l13 <4 l52 l28 l13 <4 u15 u4 <4 <4 "
    "l20 l9 <4 l51 l23 <4 d44 d16 d4 >4 r27 >4 r49 >4 w w w w u9 l60 u35 u10 r18 r9 >4 >4 >4 u4 <4 l48 "
    "l24 l12 <4 u11 <4 l49 <4 l51 l26 l13 <4 d43 d12 >4 r44 r23 r11 >4 r51 >4 u5 l60 l60 l13 <4 l42 l22 "
    "<7 l45 l18 <4 w w";

// A fight played as a list of moves, one word each: "u16", "d16", "l16" and
// "r16" push the pad up, down, left or right for 16 hundredths of a second
// and let go; "<3" and ">3" face left or right and attack three times; "w"
// walks on into the next round, a step back first (a hero pushed past the
// right edge of the play area walks on only from inside it).
inline std::string Moves(std::string_view moves) {
    std::istringstream words{std::string(moves)};
    std::string script;
    const auto pad = [&](int dx, int dy, int hundredths) {
        const std::string tail = hundredths % 100 < 10 ? "0" : "";
        script += "drag 247 204 " + std::to_string(247 + dx) + " " + std::to_string(204 + dy) + " 0.05\nwait " +
                  std::to_string(hundredths / 100) + "." + tail + std::to_string(hundredths % 100) + "\nrelease\n";
    };
    for (std::string word; words >> word;) {
        const int count = word.size() > 1 ? std::stoi(word.substr(1)) : 0;
        switch (word[0]) {
            case 'u':
                pad(0, 60, count);
                break;
            case 'd':
                pad(0, -60, count);
                break;
            case 'l':
                pad(-60, 0, count);
                break;
            case 'r':
                pad(60, 0, count);
                break;
            case '<':
            case '>':
                script += std::string("drag 247 204 ") + (word[0] == '>' ? "287" : "207") + " 204 0.05\nrelease\n";
                for (int i = 0; i < count; ++i) script += "tap F.png\nwait 0.3\n";
                break;
            case 'w':
                script += "drag 247 204 187 204 0.05\nwait 0.3\nrelease\ndrag 260 204 340 204 0.2\nwait 3\nrelease\n";
                break;
            default:
                throw std::invalid_argument("unknown move " + word);
        }
    }
    return script;
}

// The second story battle fought to its win with the seed of the road, three
// rounds: the moves follow the enemies up and down the lanes they come in on.
// The fight draws from the seeded generator too, so other moves that win can
// leave the result screen without the map's glove.
inline constexpr char kSecondBattleMoves[] =
    "r60 r60 r48 r20 r9 >4 d16 <4 u4 l30 l15 <4 r15 >4 r45 r23 r11 u7 >4 r31 >4 r26 >4 d27 d11 l51 l26 "
    "l13 <4 w w w d4 l60 r30 r15 >4 >4 <4 >4 l60 u25 u20 u14 u4 l58 l8 <4 l50 l26 l13 <4 l52 d6 l7 <4 d6 "
    "l25 l12 <4 u5 l14 <4 u7 l8 <4 d11 <4 l48 <4 u4 l36 <4 w w w w w u12 w r29 r31 r15 >4 d7 >4 r8 >4 r19 "
    ">4 r18 >4 r22 u7 >4 r10 >4 u7 >4 d4 l60 l60 l56 l29 l15 <4 l54 l28 l14 <4 d8 >4 r50 r24 >4 r44 r23 "
    ">4 r44 >4 r50 >4 u7 l60 l26 <4 l49 l25 l13 <4 w w";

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

// The first story battle fought to its win with the seed of the road.
inline std::string FightToTheWin() {
    return Moves(kFirstBattleMoves);
}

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
    const auto shot = [](const std::string& file) {
        return file.empty() ? std::string() : "screenshot " + file + "\n";
    };
    return "wait 20\n" + shot(shots.home) + kToTheFirstBattle + shot(shots.battle) + kBattleTutorial + FightToTheWin() +
           "wait 5\nscene\nwait 10\n" + shot(shots.result) + "dump\nsettings\ntap CloseBt.png\nwait 3\nscene\n";
}

// A second battle in which the hero does nothing, to its lost result and the
// story map the result screen leads back to.
inline std::string LostSecondBattle() {
    return std::string(kToASecondBattle) +
           "waitfor CloseBt.png 300\nscene\nwait 15\ndump\ntap CloseBt.png\nwait 3\nscene\n";
}

// The result screen as it stands once its show is over, the settings, and the
// screen its close leads to.
inline constexpr char kResultAndOut[] =
    "waitfor CloseBt.png 300\n"
    "wait 10\n"
    "dump\n"
    "settings\n"
    "tap CloseBt.png\n"
    "wait 3\n"
    "scene\n";

// A second battle won, to its result screen and out of it.
inline std::string WonSecondBattle() {
    return std::string(kToASecondBattle) + "wait 3\n" + Moves(kSecondBattleMoves) + kResultAndOut;
}

}  // namespace road_test::scripts
