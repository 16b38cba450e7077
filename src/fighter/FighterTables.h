#pragma once

// The fighter's fixed data: sheets and frame names per hero and form,
// technique styles, charge-ball points, body and effect animation rows,
// difficulty decks, finisher choice, edge moves and drawing order. Every
// table lives once, in FighterTables.cpp; the functions here look rows up.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataSkill.h"

namespace fighter {

// The opponent ID (Character::IdEnemy) of a fighter that fights no one. Enemy
// IDs start at 0 in survival and the arena, so "none" is a value no fighter has.
inline constexpr int kNoOpponent = -1;

// "%d" of a value cut toward zero (the HP number), kept inside the int range.
std::string WholeNumberText(float value);

// ---------------------------------------------------------------------------
// Frame names

// "prefix_word_NN.png": the name of a body or outfit frame.
std::string BodyFrameName(std::string_view prefix, std::string_view word, int number);
// "stemNN.png" with a two-digit number.
std::string NumberedFrameName(std::string_view stem, int number);

// A run of frame numbers first..last in which the frame `hold` is listed
// `holdTimes` times (for example 0..4, 5 seven times, 6..10).
struct HeldRun {
    int first = 0;
    int hold = 0;
    int holdTimes = 1;
    int last = 0;
};
std::vector<int> ExpandRun(const HeldRun& run);

// A frame animation given by names: stem + two-digit number + ".png" for each
// number (or stem + plain number when `twoDigits` is false).
struct FrameList {
    std::string stem;
    HeldRun run;
    bool twoDigits = true;
    float delay = 0.0f;
};
std::vector<std::string> FrameNames(const FrameList& list);

// ---------------------------------------------------------------------------
// Sheets, frame prefixes, voices and technique styles per fighter and form

// Index of "Class1".."Class6" (0..5), or -1 for any other text.
int FormIndex(std::string_view form);

// What the sheet tables give a fighter of one name and form. A field left
// empty is not given: the fighter keeps what it had.
struct SheetChoice {
    std::string sheet = "Hero.plist";
    std::optional<std::string> framePrefix;
    std::optional<std::string> soundPrefix;
    std::optional<std::string> battleName;  // written over the hero name
    std::optional<int> beam1;               // style for the first beam
    std::optional<int> beam3;               // style for the third beam
    std::optional<int> ball;                // colour of the energy and charge balls
    // Playable heroes build beam 1, beam 3, then the balls; every other row
    // builds beam 1, the energy ball, beam 3, then the charge ball.
    bool beamsFirst = false;
};
SheetChoice LookUpSheet(std::string_view heroName, std::string_view form);

// Number of the beam sheets: "Zant%02d.plist" / "ZantS%02d.plist".
struct BeamSheet {
    int number = 0;
    HeldRun run;
};
// Beam 1 and beam 3 of a style 1..8; nullopt outside.
std::optional<BeamSheet> Beam1Sheet(int style);
std::optional<BeamSheet> Beam3Sheet(int style);
constexpr float kBeamFrameDelay = 0.06f;

// Energy ball, charge ball and small ball of a colour 1..4; nullopt outside.
struct BallFrames {
    FrameList energyBall;
    FrameList chargeBall;
    FrameList smallBall;
    // What the energy-ball set-up answers: its first frame, except that the
    // blue ball (frames "kkblue_") answers "kkBlue_00.png".
    const char* energyBallName;
};
std::optional<BallFrames> BallFramesFor(int colour);
constexpr const char* kEnergyBallSheet = "Sombrel.plist";
constexpr const char* kChargeSheet = "luyenZt.plist";
constexpr const char* kSmallBallSheet = "ZantMau.plist";
constexpr const char* kSmallBallFirstFrame = "zantXanh_00.png";
constexpr const char* kDefaultChargeFrame = "luyenZt1_00.png";
constexpr const char* kDefaultEnergyBallFrame = "kkBlue_00.png";

// Start and hold offsets of the charge ball, in design units.
struct ChargePoint {
    float dx = 0.0f;
    float dy = 0.0f;
    float ex = 0.0f;
    float ey = 0.0f;
};
std::optional<ChargePoint> LookUpChargePoint(std::string_view battleName);

// Body scale factor of a few heroes (1.0 for the others), and the overlays'.
float BodyScaleFactor(std::string_view heroName);
constexpr float kOutfitScaleFactor = 0.915f;

// The heroes with six forms, by current (battle) name.
bool IsSixFormHero(std::string_view heroName);

// The three built-in skills of every enemy.
std::vector<DataSkill> EnemySkills();

// ---------------------------------------------------------------------------
// Body animations

enum class BodyAnimation {
    Run,
    Walk,
    Idle,
    Getup,
    KnockDown,
    Hurt,
    Vang,
    Def,
    LuyenLuc,
    Jump,
    Nhay,
    OneZant,
    BayLen,
    DamNgang1,
    DamNgang2,
    DaNgang1,
    DaNgang2,
    DaNgang3,
    DamLen1,
    DamLen2,
    DamXuong,
    DaLen,
    DaXuong,
    TongLuc,
    RunAttack,
    Zant1,
    BeamChargePose,
    Zant2,
    BallChargePose,
};
constexpr int kBodyAnimationCount = 29;

struct BodyAnimationRow {
    BodyAnimation id;
    const char* word;
    std::vector<int> frames;
    float delay;  // 0: none set
};
// The 29 rows in building order.
const std::vector<BodyAnimationRow>& BodyAnimationRows();
const BodyAnimationRow& BodyRow(BodyAnimation id);

// Which attack a basic chain step plays, by combo type and combo state.
BodyAnimation ComboAttack(int comboType, int comboState);

// ---------------------------------------------------------------------------
// Effects

enum class EffectAnimation { Aura, Hit1, Hit2, Hit3, Fight, Def };
constexpr int kEffectAnimationCount = 6;
struct EffectAnimationRow {
    EffectAnimation id;
    FrameList frames;
    bool fromImageFiles;  // separate pictures instead of sheet frames
};
const std::vector<EffectAnimationRow>& EffectAnimationRows();

// Shadow loop of kind 1..3 (0.1 s a frame).
FrameList ShadowFrames(int kind);
// Team-battle finisher 1 or 2: sheet and frames (0.07 s a frame).
struct FinisherEffect {
    const char* sheet;
    FrameList frames;
};
const FinisherEffect& Finisher(int number);

// Finisher flags, the effects to build (in order) and the shadow kind.
struct FinisherChoice {
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
    std::vector<int> effects;
    int shadowKind = 1;
};
// A fighter of the player's side, by battle name.
FinisherChoice PlayerFinisher(std::string_view battleName);
// A fighter of the enemy side, by team map; `draw` is a random 0..2 used by
// the last map of each group of eight.
FinisherChoice EnemyFinisher(int teamMap, int draw);
// True when the enemy's choice on this team map needs the random draw.
bool EnemyFinisherNeedsDraw(int teamMap);

// ---------------------------------------------------------------------------
// Difficulty

// Shares of wait, move, attack, charge and skill in a think deck of 100.
using ThinkShares = std::array<int, 5>;
struct Difficulty {
    int aiMode = 0;
    ThinkShares shares{};
};
// nullopt for a name that is not one of the six difficulties.
std::optional<Difficulty> LookUpDifficulty(std::string_view name, bool wideStage, int modeGame);
constexpr int kThinkDeckSize = 100;

// ---------------------------------------------------------------------------
// Movement

// The play area's margins in design units (x from either side, bottom, top).
constexpr float kPlayAreaSide = 80.0f;
constexpr float kPlayAreaBottom = 80.0f;
constexpr float kPlayAreaTop = 400.0f;

// Where a fighter stands on a narrow stage, for the edge mapping.
enum class EdgePlace {
    RightMiddle,
    RightTop,
    RightBottom,
    LeftMiddle,
    LeftTop,
    LeftBottom,
    Top,
    Bottom,
};
// The new state for a direction (2..9) asked while on an edge; `current` is
// the state now, `facing` the fighter's facing.
int EdgeDirection(EdgePlace place, int direction, int current, int facing);

// One bounded move step per move state 2..9.
enum class AxisTest { None, Right, Left, Top, Bottom };
struct MoveStep {
    AxisTest xTest;
    AxisTest yTest;
    int dx;  // 0 or 1, times the horizontal step
    int dy;  // -1, 0 or 1, times the vertical step
};
const MoveStep& MoveStepFor(int state);

// ---------------------------------------------------------------------------
// Display

// The companion nodes of a fighter, named for the tables below.
enum class FighterPart {
    Body,
    Shadow,
    Aura,
    Flash,
    Zant,
    ZantNho,
    CauZant,
    Finish,
    Def,
    Hit,
    Fight,
    LbHit,
    TitleZant,
    LbHeroSkill,
    Hair,
    Shirt,
    Pant,
    EmptyHp,
    LostHp,
    BarHp,
    LbHp,
    EmptyKi,
    LostKi,
    BarKi,
    Avatar,
    ComboBar,
    BarCombo,
};

// The battle screen's two layers: the world layer, which the camera moves,
// holds the body and the effects; the screen layer holds the head-up display.
// An enemy's HP bar hangs over its head in the world layer in every mode but
// free play and the arena. The parts of each layer in the order they are added.
bool EnemyHpBarOverHead(int modeGame);
const std::vector<FighterPart>& BattleWorldParts(bool enemy, bool hpBarOverHead);
const std::vector<FighterPart>& BattleScreenParts(bool enemy, bool hpBarOverHead);
// A fighter made anew by a change of form is added in an order of its own:
// the screen layer's parts first (an HP bar over the head goes to the world
// layer at that point), the combo bar last, so it is drawn over the portrait;
// then the world layer's parts.
struct FormChangePart {
    FighterPart part;
    bool world;
};
const std::vector<FormChangePart>& FormChangeParts(bool enemy, bool hpBarOverHead);

// The team battle keeps the parts it uses on one layer, at depths by team
// slot: the depth alone, or the depth plus the slot (on both sides, or on
// the player's side only). In the order they are added.
struct TeamPartDepth {
    FighterPart part;
    int depth;
    enum class Slot { Ignored, Added, AddedOnPlayerSide } slot;
};
const std::vector<TeamPartDepth>& TeamLayerDepths();
int TeamDepth(const TeamPartDepth& entry, int slot, bool enemy);

// The nodes that mirror with the body, in order.
const std::vector<FighterPart>& FlipParts();
// Effect sprites rescaled with the fighter: x and y factors.
struct PartScale {
    FighterPart part;
    float kx;
    float ky;
};
const std::vector<PartScale>& EffectScales();

// Drawing depth of each node from the base depth z.
struct PartOrder {
    FighterPart part;
    bool relative;  // z + depth, else depth alone
    int depth;
    bool enemyBars;  // only for an enemy in the modes with over-head bars
};
const std::vector<PartOrder>& DrawingOrder();
// The modes in which an enemy's bars and portrait get their depth here.
bool EnemyBarsOrdered(int modeGame);

// Opacity of an HP bar at a percentage.
float HpBarOpacity(float percent);

// Timetable of the HP bars after a hit (seconds; 0 means no such step).
struct HpBarTimetable {
    // frame of the bar
    float frameFadeIn;
    float frameHold;
    // the HP bar
    float barLeadFade;
    float barRun;
    float barHold;
    // the trailing bar
    float lostLeadFade;
    float lostWait;
    float lostRun;
    float lostHold;
    bool fadesAway;  // the over-head bar fades out after its hold
};
const HpBarTimetable& HpBarTiming(bool overHead, bool strong);

// Ki bar run time to a target percentage.
float KiRunTime(float target);

}  // namespace fighter
