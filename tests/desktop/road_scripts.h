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
    "r60 >4 r60 d14 >4 r44 >4 u8 >4 u14 l60 l60 l47 <4 l60 <4 w w w w d7 >4 >4 <4 u9 l52 >4 d9 <4 d8 l60 "
    "d5 l35 <4 l60 <4 <4 l60 <4 u8 >4 r60 >4 u12 l60 l60 l60 l60 <4 l60 <4 l53 <4 w w w w w w u8 >4 >4 "
    "<4 l60 l57 <4 d5 l60 <4 l60 l56 >4 d60 r39 >4 r60 >4 r60 >4 d8 r60 r34 r34 >4 w w";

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
    "u16 r60 r60 r59 >3 r60 >3 d44 <3 l60 <3 u22 >3 r39 >3 r60 >3 r60 >3 u8 l60 l60 l60 l60 l60 l55 "
    ">3 w w w w d60 <3 l60 <3 l60 <3 u9 l60 <3 l60 l60 <3 u8 >3 r60 r33 >3 r60 >3 r60 r56 >3 u60 l60 "
    "l60 l60 <3 l60 l57 <3 l60 l38 <3 d60 u12 >3 r60 r55 >3 >3 r60 >3 r60 >3 w w w w u10 r59 >3 >3 "
    ">3 >3 <3 l60 <3 <3 l60 d7 <3 l60 l49 <3 u9 >3 l60 <3 d26 >3 r60 >3 l34 <3 u9 l60 l44 <3 l60 l38 "
    "<3 d8 r60 r60 r60 r38 <3 l60 <3 l60 <3 w w";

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
inline std::string FightToTheWin() { return Moves(kFirstBattleMoves); }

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
           "wait 6\nscene\nwait 10\n" + shot(shots.result) + "dump\nsettings\ntap CloseBt.png\nwait 3\nscene\n";
}

// A second battle in which the hero does nothing, to its lost result and the
// story map the result screen leads back to.
inline std::string LostSecondBattle() {
    return std::string(kToASecondBattle) + "wait 100\nscene\nwait 15\ndump\ntap CloseBt.png\nwait 3\nscene\n";
}

// The result screen as it stands once its show is over, the settings, and the
// screen its close leads to.
inline constexpr char kResultAndOut[] =
    "waitfor CloseBt.png 60\n"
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
