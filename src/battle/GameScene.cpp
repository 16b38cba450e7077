/*
 * Builds a battle and supplies its enemies' records. init reads the settings and records, has a
 * plan made from them, then sets up the stage, the player's fighters and the enemies in that
 * order, and ends by starting either the tutorial or the normal opening. A failure on the way
 * makes init return false, and createScene then answers with the home screen. The enemy methods
 * pick the inputs for the current mode from the map, round and kill count and leave the formulas
 * to the plain functions of EnemyRules.
 */
#include "battle/GameScene.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleLayout.h"
#include "battle/BattleLoader.h"
#include "battle/BattleModes.h"
#include "battle/BattleSetupRules.h"
#include "battle/EnemyRules.h"
#include "common/AdmobHelper.h"
#include "common/Screens.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "fighter/Character.h"

using namespace battle;

namespace {

constexpr const char* kLogTag = "GameScene";
constexpr int kStorySlots = 5;
constexpr int kSurvivalSlots = 8;

}  // namespace

engine::Scene* GameScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (GameScene* layer = GameScene::create()) {
        scene->addChild(layer);
        return scene;
    }
    // Nothing can be fought: the player goes back to the home menu.
    return MakeScreen(Screen::Home);
}

GameScene* GameScene::create() {
    auto* scene = new (std::nothrow) GameScene();
    // The null test comes first so that init is not called on a failed allocation.
    return engine::detail::finishCreate(scene, scene != nullptr && scene->init());
}

GameScene::~GameScene() = default;

bool GameScene::init() {
    if (!engine::Layer::init()) return false;

    const BattleSettings settings = ReadBattleSettings();
    IsMusic = settings.music;
    LastHero = settings.lastHero;
    ModeGame = settings.mode;
    LastTeamMap = settings.lastTeamMap;
    Lessons.Load(settings.tutorial);
    AdmobHelper::hideBannerBotAd();
    IsWideStage = IsWideStageMode(ModeGame);

    std::optional<BattleRecords> records = ReadBattleRecords(ModeGame);
    if (!records) return false;
    const PlanResult planned = PlanBattle(settings, *records);
    if (!planned.plan) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "no battle: %s", planned.refusal.c_str());
        return false;
    }
    const BattlePlan& plan = *planned.plan;
    for (const std::string& note : plan.notes) engine::platformLog(engine::LogLevel::Warn, kLogTag, "%s", note.c_str());
    // The tables are moved out only after PlanBattle has read them; records must not be used for
    // them below this point.
    AllHeroes = std::move(records->heroes);
    DataMaps = std::move(records->maps);
    *FighterData = std::move(records->fighterRows);
    PlayerNames = plan.playerNames;
    LastHero = plan.lastHero;
    // Arena is a working copy: ArenaEnemyRecord raises the level inside it as the run goes on.
    if (IsArenaMode(ModeGame)) Arena = plan.arena;

    // Has to run before BuildBattle, which sets the starting round in Score; resetting afterwards
    // would act on a battle already set up.
    ResetCounters();
    ListenToTouches();
    if (!BuildBattle(plan)) return false;

    if (RunsTutorial(TutorialStep())) {
        Gate.FreezeEnemies();
        Lessons.ResetTimer();
        StartTutorial(BattleLesson::Move);
    } else {
        BeforGameStart();
    }
    // Comes after the last failure exit, so a layer that is given up is never scheduled for
    // updates.
    scheduleUpdate();
    return true;
}

// The counters and timers a battle starts with.
void GameScene::ResetCounters() {
    Roster.Control(0);
    Score.Reset();
    Timers.Reset();
    Gate.EndEnemyAttack();
    Hud.ResetButtonOpacity();
}

void GameScene::ListenToTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) { onTouchCancelled(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// The stage, the HUD and the fighters of the plan; false when no fighter of
// the player could be made (the reason is logged).
bool GameScene::BuildBattle(const BattlePlan& plan) {
    Roster.Clear();
    EnemyData.clear();
    PlayerData.clear();
    EnemyNames.clear();

    MapId = plan.mapId;
    MapIndex = plan.mapIndex;
    EnemyNames = plan.enemyNames;
    Score.StartAtRound(plan.round);
    std::string stage = plan.stagePicture;
    // Survival ignores the plan's picture and draws its own.
    if (IsSurvivalMode(ModeGame)) stage = SurvivalPicture(engine::random(0, kSurvivalPictureDraws - 1));

    BuildStage(stage);
    Gate.BeginScript(ScriptHolder::Intro);
    PreloadSound();
    CreateText();
    InitHero();
    if (Heroes.empty()) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "no battle: no fighter of the player could be made");
        if (IsMusic) engine::Audio::getInstance().stopBackgroundMusic();
        return false;
    }
    // The enemies come after the heroes because arena records need the active hero's level and
    // boss records read PlayerData.
    GetDataEnemy();
    for (size_t i = 0; i < EnemyData.size(); ++i) InitEnemy(static_cast<int>(i));
    return true;
}

void GameScene::BuildStage(const std::string& picture) {
    const DesignSize frame = DesignSize::Current();
    const engine::Size& visible = frame.visible;
    LayerBattle = engine::Layer::create();
    LayerBattle->setContentSize(getContentSize());
    LayerBattle->setPosition(0.0f, 0.0f);
    addChild(LayerBattle);

    // The narrow stage's picture is placed without the visible origin on x.
    const float y = IsWideStage ? frame.origin.y + visible.height / 2.0f
                                : frame.origin.y + visible.height / 2.0f + visible.height * 18.0f / 768.0f;
    const float x1 = IsWideStage ? frame.origin.x + visible.width / 2.0f : visible.width * 1136.0f / 1334.0f;
    // The second copy starts one picture width to the right, the same 2271 units
    // LeapFrogBackgrounds tests for. On a narrow stage 1334 points wide the copies stand at 1136
    // and 3407.
    const float x2 = x1 + visible.width * 2271.0f / 1334.0f;
    for (auto [member, x] : {std::pair{&BackGround1, x1}, std::pair{&BackGround2, x2}}) {
        engine::Sprite* background = engine::Sprite::create(picture);
        background->setPosition(x, y);
        background->setScale(frame.ScaleX(1.0f), frame.ScaleY(1.25f));
        LayerBattle->addChild(background, 0);
        *member = background;
    }
}

void GameScene::onEnter() {
    engine::Layer::onEnter();
}

void GameScene::onExit() {
    // Leaving ends the battle for good: its nodes are built once in init, and onEnter does not
    // build them again.
    removeAllChildren();
    engine::Director::getInstance()->purgeCachedData();
    unscheduleUpdate();
    engine::Layer::onExit();
}

float GameScene::Distance(const engine::Vec2& a, const engine::Vec2& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float sum = dx * dx + dy * dy;
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

// ---------------------------------------------------------------------------
// Enemy records

void GameScene::GetDataEnemy() {
    // The story, free and survival branches append, so EnemyData must be empty before the call;
    // the arena and boss methods clear it themselves. A mode that matches no branch adds no enemy.
    if (IsStoryMode(ModeGame)) {
        for (int slot = 0; slot < kStorySlots; ++slot) EnemyData.push_back(SetEnemyNewData(slot));
    } else if (IsFreeMode(ModeGame)) {
        EnemyData.push_back(SetEnemyNewData(0));
    } else if (IsSurvivalMode(ModeGame)) {
        for (int slot = 0; slot < kSurvivalSlots; ++slot) EnemyData.push_back(SetEnemySurvivalData(slot));
    } else if (IsArenaMode(ModeGame)) {
        GetDataArenas();
    } else if (IsBossMode(ModeGame)) {
        GetDataBoss();
    }
}

DataHero GameScene::SetEnemyNewData(int slot) {
    // An index outside the map table falls back to the default level of DataMap instead of reading
    // past the end.
    const bool known = MapIndex >= 0 && static_cast<size_t>(MapIndex) < DataMaps.size();
    const int level = known ? DataMaps[static_cast<size_t>(MapIndex)].MapLv : DataMap{}.MapLv;
    if (IsFreeMode(ModeGame)) return FreeEnemyRecord(level, EnemyNames.empty() ? std::string() : EnemyNames[0]);
    // Any step short of Done counts as a running tutorial. At map level 10, slot 0 of round 1 has
    // an Atk of 900 x 0.8 = 720, weakened to 504.
    return StoryEnemyRecord(level, Round, slot, EnemyNames, TutorialStep() != MainTutorialStep::Done);
}

DataHero GameScene::SetEnemySurvivalData(int slot) {
    // MapIndex is the wave's first row here: with 15 and a table of 30 rows or more, slot 3 fights
    // row 21.
    return SurvivalEnemyRecord(DataMaps, MapIndex, slot);
}

void GameScene::GetDataArenas() {
    EnemyData.clear();
    const int stage = KillCount;
    std::string name;
    if (!EnemyNames.empty()) {
        // A run past the names fights the last of them.
        const size_t index = static_cast<size_t>(std::max(0, MapIndex + stage));
        name = EnemyNames[std::min(index, EnemyNames.size() - 1)];
    }
    const Character* hero = ActiveHero();
    const int heroLevel = hero != nullptr ? hero->GetHeroLv() : (PlayerData.empty() ? 1 : PlayerData[0].HeroLv);
    // Call this once per stage, since each call writes the raised level back into Arena. With
    // "Normal", stages 0, 1 and 2 add 0, 2 and 4, so a stored level of 20 stands at 26 by the
    // third enemy.
    EnemyData.push_back(ArenaEnemyRecord(Arena, stage, heroLevel, name));
}

void GameScene::GetDataBoss() {
    std::vector<int> levels;
    // Only the first two heroes count. Levels 42 and 55 give a boss of 65, while 42 and 48 give
    // the floor of 50 without the extra ten.
    for (size_t i = 0; i < PlayerData.size() && i < 2; ++i) levels.push_back(PlayerData[i].HeroLv);
    EnemyData.clear();
    EnemyData.push_back(BossEnemyRecord(levels, EnemyNames.empty() ? std::string() : EnemyNames[0]));
}

int GameScene::SetEnemyStar(int level) {
    return EnemyStar(level);
}

std::string GameScene::SetAIEnemy(int star, int attackSlot, bool playerSide) {
    // Round 3 with slot 4 is decided before side and stage: a star of 3 gives "Hard" there,
    // otherwise "Extreme" for the player's side or a wide stage and "Normal" for the rest.
    return AIDifficulty(star, attackSlot, playerSide, Round, IsWideStage);
}

int GameScene::SetMaxComboByLv(int level) {
    // The result does not rise steadily with the level: 30 gives 5, 31 drops to 3, and 41 and
    // above give 6.
    return MaxComboByLevel(level);
}
