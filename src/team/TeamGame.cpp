// The team battle's creation: settings and records, the screen furniture, the
// pause panel's nodes, the eight fighters, the slot points, the strip scroll
// and the leaving step.

#include "team/TeamGame.h"

#include "common/AdmobHelper.h"
#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "common/SettingsKeys.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "fighter/Character.h"
#include "team/TeamStore.h"

using team::SlotPlace;

namespace {

constexpr const char* kLogTag = "TeamGame";
// Design-unit distance between the two strips at the start, and how far to either side of the
// middle update() lets a strip run before it wraps.
constexpr float kStripSpan = 1456.0f;
constexpr float kStripStep = 24.0f;

using design_nodes::AddSprite;
using design_nodes::PlaceOnScreen;
using design_nodes::Scale;

// The team battle's buttons are built hidden and off.
engine::MenuItemImage* AddButton(ButtonHolds& holds, engine::Menu* menu, const std::string& picture, float x, float y,
                                 float sx, float sy, std::function<void()> handler) {
    engine::MenuItemImage* button = design_nodes::AddButton(menu, picture, x, y, sx, sy, std::move(handler));
    holds.Show(button, false);
    return button;
}

// Makes the fill shown over a skill button that lacks ki. The change rate ties only the height to
// the percentage and the midpoint's y of 0 fixes the lower edge, so the picture grows upwards.
// Depth 101 puts it above the menu at 90.
engine::ProgressTimer* AddCoolBar(engine::Node* parent, const std::string& picture, float x, float y) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setMidpoint({1, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(100);
    bar->setPosition(DesignSize::Current().Point(x, y));
    Scale(bar, 0.9f, 0.9f);
    parent->addChild(bar, 101);
    bar->setVisible(false);
    return bar;
}

}  // namespace

engine::Scene* TeamGame::createScene() {
    return CreateScreenScene<TeamGame>();
}

TeamGame::~TeamGame() = default;

// The steps depend on their order: settings and rows first, then GetData(), which picks the
// records from them, then CreateText(), whose menu CreateMenuPause() puts its buttons in, then
// InitHero(), which needs the records, the rows and the map number. If the base layer's init
// fails, nothing is set up and the result is false.
bool TeamGame::init() {
    if (!engine::Layer::init()) return false;
    TeamGameInputs in = LoadTeamGame();
    IsMusic = in.IsMusic;
    WinStar = 0;
    if (IsMusic) {
        static const char* kTracks[] = {"MorvaneIG.mp3", "MorvaneIG2.mp3", "nhacnen3.mp3"};
        // random() includes both ends, so 0 to 2 covers exactly the three tracks; another track
        // needs a higher upper end.
        engine::Audio::getInstance().playBackgroundMusic(kTracks[engine::random(0, 2)], true);
    }
    MapId = in.MapId;
    ShowAd = in.ShowAd;
    ClickAdv = in.ClickAdv;
    ModeGame = in.ModeGame;
    AllHeroes = std::move(in.AllHeroes);
    PlayerNames = std::move(in.PlayerNames);
    DataMapTeams = std::move(in.DataMapTeams);
    // Held once behind a shared pointer to const: each fighter, and each new form made in
    // mid-battle, refers to the same rows instead of a copy.
    Rows = std::make_shared<const FighterRows>(std::move(in.Rows));
    EnemyData.clear();
    PlayerData.clear();
    Heroes.clear();
    Enemies.clear();

    GetData();
    CreateText();
    CreateMenuPause();
    InitHero();

    ActiveIndex = 0;
    PlayerTurnIndex = team::FirstPlayerIndex(team::Round::One);
    EnemyTurnIndex = team::FirstEnemyIndex(team::Round::One);
    RoundNow = team::Round::One;
    TurnCount = 0;
    GuardOdds = team::kGuardOdds;
    FightBackOdds = team::kFightBackOdds;
    EnemySkillLevel = team::EnemySkillLevelFor(MapId);

    scheduleUpdate();
    // With a side empty the opening is skipped and init() still succeeds; onEnter() then makes the
    // same test and leaves for home, so the two conditions must stay in step.
    if (!Heroes.empty() && !Enemies.empty()) BeforGameStart();

    if (!AdmobHelper::IsAdShowing() && ShowAd && ClickAdv <= kMaxAdClicksForBanner) {
        AdmobHelper::loadBannerTop();
        AdmobHelper::showBannerTopAd();
    }
    return true;
}

void TeamGame::onEnter() {
    engine::Layer::onEnter();
    if (Heroes.empty() || Enemies.empty()) {
        // Nothing can be fought (no team hero or no team map could be read).
        engine::platformLog(engine::LogLevel::Error, kLogTag, "no team to fight on map %d: back home", MapId);
        LeaveOnce(Leaving, Route(Screen::Home));
    }
}

// Heroes and Enemies hold plain pointers, so clearing them deletes no fighter. After this the
// layer cannot be fought on again: entering it once more finds both sides empty and goes home.
void TeamGame::onExit() {
    AllHeroes.clear();
    PlayerData.clear();
    EnemyData.clear();
    DataMapTeams.clear();
    PlayerNames.clear();
    Heroes.clear();
    Enemies.clear();
    HeroRecord.clear();
    LeaveScreen(this);
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::Layer::onExit();
}

// Scrolls both strips to the left, whether shown or not, by a fixed step per call. Measured from
// the middle in design units, a strip that starts at 0 stands at -1464 after 61 calls, past the
// limit of -1456, and the 62nd call sets it to +1456 instead of moving it.
void TeamGame::update(float /*dt*/) {
    const DesignSize frame = DesignSize::Current();
    const float middle = frame.origin.x + frame.visible.width / 2.0f;
    for (engine::Sprite* strip : {SpecEffect1, SpecEffect2}) {
        if (strip == nullptr) continue;
        if (strip->getPositionX() >= middle - frame.ScaleX(kStripSpan)) {
            strip->setPositionX(strip->getPositionX() - frame.ScaleX(kStripStep));
        } else {
            strip->setPositionX(middle + frame.ScaleX(kStripSpan));
        }
    }
}

// The enemy list is replaced but the player list is appended to, so it must be empty on entry;
// init() clears it. HeroRecord later holds positions in PlayerData, so that list must keep its
// order during the battle.
void TeamGame::GetData() {
    EnemyData = team::EnemyRecords(DataMapTeams, MapId);
    for (const team::TeamSlot& slot : team::TeamSlots(PlayerNames, AllHeroes)) PlayerData.push_back(slot.record);
}

// Builds a fighter in the given form at a screen point; PlaceFighter() puts it on the layer. The
// result is null, after a log entry, when creation fails, so callers must test it: InitHero()
// leaves the record out and UpClassHero() keeps the old form.
Character* TeamGame::MakeFighter(const DataHero& record, const std::string& form, const engine::Vec2& at, bool enemy) {
    FighterInputs inputs;
    inputs.hero = record;
    inputs.heroClass = form;
    inputs.position = at;
    inputs.isEnemy = enemy;
    inputs.modeGame = ModeGame;
    inputs.lastTeamMap = MapId;
    inputs.isMusic = IsMusic;
    inputs.rows = Rows;
    Character* fighter = Character::create(std::move(inputs));
    if (fighter == nullptr) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "fighter %s could not be made", record.HeroName.c_str());
    }
    return fighter;
}

// Places, scales and adds a fighter's parts for its slot: at the off-screen
// start points, or (a new form) at the battle points.
void TeamGame::PlaceFighter(Character* f, int slot, bool enemy, bool battlePoints) {
    const DesignSize frame = DesignSize::Current();
    // Multiplies the x scales and the forward offset, so its sign mirrors the parts together with
    // the body. With facing -1, a fighter at x 1000 and a scaled offset of 650, the parts ahead of
    // him go to x 350.
    const float facing = static_cast<float>(f->HuongHero);
    f->AddToTeamLayer(this, slot);
    const engine::Vec2 at = f->getPosition();
    const engine::Vec2 icon = battlePoints ? GetLocalIconMove(slot, enemy) : GetLocalIcon(slot, enemy);
    const engine::Vec2 hp = battlePoints ? GetLocalProgressMove(slot, enemy) : GetLocalProgress(slot, enemy);
    const engine::Vec2 ki = battlePoints ? GetLocalKiProgressMove(slot, enemy) : GetLocalKiProgress(slot, enemy);
    const engine::Vec2 label = battlePoints ? GetLocalLabelMove(slot, enemy) : GetLocalLabel(slot, enemy);
    const engine::Vec2 ahead(at.x + frame.ScaleX(650) * facing, at.y);

    Scale(f, facing, 1);
    PlaceOnScreen(f->SpriteAvatar, icon);
    Scale(f->SpriteAvatar, 0.6f, 0.6f);
    // The three layers of a bar share one point and scale so that they lie on top of each other.
    for (engine::Node* node : {static_cast<engine::Node*>(f->SpriteEmptyHp), static_cast<engine::Node*>(f->BarLostHp),
                               static_cast<engine::Node*>(f->BarHp)}) {
        PlaceOnScreen(node, hp);
        Scale(node, 0.59f, 1.5f);
    }
    for (engine::Node* node : {static_cast<engine::Node*>(f->SpriteEmptyKi), static_cast<engine::Node*>(f->BarLostKi),
                               static_cast<engine::Node*>(f->BarKi)}) {
        PlaceOnScreen(node, ki);
        Scale(node, 0.43f, 0.75f);
    }
    PlaceOnScreen(f->LbHp, label);
    Scale(f->LbHp, 0.7f, 0.65f);
    PlaceOnScreen(f->LbHit, {at.x, at.y + frame.ScaleY(30)});
    // Scale 0 keeps a part on the layer but unseen until something grows it; SpriteCauZant and, in
    // height only, SpriteTitleZant start the same way.
    Scale(f->LbHit, 0, 0);
    PlaceOnScreen(f->SpriteAura, at);
    Scale(f->SpriteAura, 1.15f * facing, 1);
    PlaceOnScreen(f->SpriteShadow, {at.x, at.y - frame.ScaleY(10)});
    Scale(f->SpriteShadow, facing, 1);
    PlaceOnScreen(f->SpriteFinish, ahead);
    Scale(f->SpriteFinish, facing, 1);
    PlaceOnScreen(f->SpriteZant, ahead);
    Scale(f->SpriteZant, 2.15f * facing, 2.2f);
    PlaceOnScreen(f->SpriteCauZant, ahead);
    Scale(f->SpriteCauZant, 0, 0);
    Scale(f->SpriteHit, 1.3f, 1.3f);
    Scale(f->SpriteDef, 1.1f * facing, 1.1f);
    Scale(f->SpriteFight, 1, 1);
    Scale(f->SpriteTitleZant, 1.1f, 0);
    Scale(f->LbHeroSkill, 0.65f, 0.65f);
    // The custom hero's outfit takes his display scale with his body, at
    // the set-up and in every new form alike.
    f->SetScaleEditHero();
}

// A record whose fighter cannot be made is left out, so the lists hold no null and later loops use
// their entries unchecked. Fighters are only appended, so the lists must be empty on entry.
void TeamGame::InitHero() {
    for (size_t i = 0; i < EnemyData.size(); ++i) {
        const int slot = static_cast<int>(i);
        Character* fighter = MakeFighter(EnemyData[i], "Class1", GetStartPointHero(slot, true), true);
        if (fighter == nullptr) continue;
        PlaceFighter(fighter, static_cast<int>(Enemies.size()), true, false);
        Enemies.push_back(fighter);
    }
    for (size_t i = 0; i < PlayerData.size(); ++i) {
        // The slot is the next free place in the list, not the record's number. If record 1 of
        // four fails, slots 0, 1 and 2 hold records 0, 2 and 3, and HeroRecord becomes {0, 2, 3}.
        const int slot = static_cast<int>(Heroes.size());
        Character* fighter = MakeFighter(PlayerData[i], "Class1", GetStartPointHero(slot, false), false);
        if (fighter == nullptr) continue;
        PlaceFighter(fighter, slot, false, false);
        Heroes.push_back(fighter);
        HeroRecord.push_back(i);
    }
}

// Takes a fighter and every part it made off the screen; their pending
// actions go with them.
void TeamGame::RemoveFighter(Character* fighter) {
    // The parts this screen added (the others were never on it), held until
    // all are off: a part may hang from another part.
    std::vector<engine::RefPtr<engine::Node>> parts;
    for (const fighter::TeamPartDepth& entry : fighter::TeamLayerDepths()) {
        if (engine::Node* node = fighter->PartNode(entry.part)) parts.emplace_back(node);
    }
    for (const engine::RefPtr<engine::Node>& node : parts) {
        if (node->getParent() != nullptr) node->removeFromParentAndCleanup(true);
    }
}

// Drops the fallen and closes the gaps. Survivors are gathered in their old order, with HeroRecord
// filtered in the same pass so that it still names each hero's record. If hero 1 of four has 0 hp,
// the old 0, 2 and 3 remain, and the last moves from slot 3 to 2.
void TeamGame::GetNewData() {
    std::vector<Character*> heroes;
    std::vector<size_t> records;
    for (size_t i = 0; i < Heroes.size(); ++i) {
        if (Heroes[i]->GetHeroHp() > 0) {
            heroes.push_back(Heroes[i]);
            records.push_back(HeroRecord[i]);
        }
    }
    std::vector<Character*> enemies;
    for (Character* enemy : Enemies) {
        if (enemy->GetHeroHp() > 0) enemies.push_back(enemy);
    }
    // The fallen leave the screen only once the survivors are known, so a
    // side with nobody left keeps its list for the outcome.
    if (!heroes.empty()) {
        for (Character* hero : Heroes) {
            if (hero->GetHeroHp() <= 0) RemoveFighter(hero);
        }
        Heroes = heroes;
        HeroRecord = records;
    }
    if (!enemies.empty()) {
        for (Character* enemy : Enemies) {
            if (enemy->GetHeroHp() <= 0) RemoveFighter(enemy);
        }
        Enemies = enemies;
    }
    // A side that was wiped out kept its list above, so this test fails only for a side that was
    // empty on entry. The short wait comes before the survivors go to their new slots.
    if (!Heroes.empty() && !Enemies.empty()) AfterOnLayer(0.3f, [this] { MoveHeroToNewPostion(); });
}

void TeamGame::CreateText() {
    BackGround = AddSprite(this, team::BackgroundFor(MapId), 667, 384, 1, 1.2f, 0);
    BgBlackSkill = AddSprite(this, "BgBlack.png", 667, 384, 1, 20, 0);
    BgBlackSkill->setVisible(false);
    BgBlackSkill->setOpacity(100);
    BgBlackRound = AddSprite(this, "BgBlack.png", 667, 224, 1, 0, 100);
    BgBlackRound->setOpacity(200);
    SpecialBg = AddSprite(this, "specialBg.png", 667, 194, 1.1f, 0, 0);
    SpecialBg->setVisible(false);
    SpecEffect1 = AddSprite(this, "BgSpecEffect.png", 667, 184, 1, 0.5f, 0);
    SpecEffect1->setVisible(false);
    SpecEffect2 = AddSprite(this, "BgSpecEffect.png", 667 + kStripSpan, 184, 1, 0.5f, 0);
    SpecEffect2->setVisible(false);
    ImgBattle = AddSprite(this, "Battle.png", 667, 224, 20, 20, 100);
    ImgBattle->setOpacity(0);

    MenuGame = engine::Menu::createWithArray({});
    MenuGame->setPosition({0, 0});
    addChild(MenuGame, 90);
    BtAttack = AddButton(Holds, MenuGame, "F.png", 97, 99, 0.85f, 0.85f, [this] { AttackClick(); });
    BtTrans = AddButton(Holds, MenuGame, "E.png", 82, 254, 0.9f, 0.9f, [this] { TransClick(); });
    // Lies on the same spot as BtTrans until TransClick() moves it out; BtSkillB and BtSkillC wait
    // on the spot of BtSkillA in the same way until SkillAClick().
    BtHighTrans = AddButton(Holds, MenuGame, "Trans5.png", 82, 254, 0.9f, 0.9f, [this] { HighTransClick(); });
    BtSkillA = AddButton(Holds, MenuGame, "S.png", 257, 84, 0.9f, 0.9f, [this] { SkillAClick(); });
    BtSkillB = AddButton(Holds, MenuGame, "Spec2.png", 257, 84, 0.9f, 0.9f, [this] { SkillBClick(); });
    BtSkillC = AddButton(Holds, MenuGame, "Spec3.png", 257, 84, 0.9f, 0.9f, [this] { SkillCClick(); });
    for (engine::MenuItemImage* button : {BtAttack, BtTrans, BtHighTrans, BtSkillA, BtSkillB, BtSkillC}) {
        button->setOpacity(0);
        Holds.Own(button, false);
    }
    // Placed where PopOut() brings the two buttons, not where they start, so a fill lies over its
    // button once that is out. These points must change together with those in SkillAClick().
    SkillBCool = AddCoolBar(this, "Spec2.png", 207, 209);
    SkillCCool = AddCoolBar(this, "Spec3.png", 387, 84);
    TransGlow = AddSprite(this, "CoolDownBt.png", 82, 254, 0.9f, 0.9f, 101);
    TransGlow->setVisible(false);
    TransGlow->setOpacity(0);
    SkillGlow = AddSprite(this, "CoolDownBt.png", 257, 84, 0.9f, 0.9f, 101);
    SkillGlow->setVisible(false);
    SkillGlow->setOpacity(0);
}

void TeamGame::CreateMenuPause() {
    PausePanelStyle style;
    // One below the menu's depth of 90, so the panel's buttons, which live in that menu, are drawn
    // over the panel.
    style.z = 89;
    style.pauseAt = {0, 265};
    style.pauseScale = 1.0f;
    style.resumeInCall = false;
    style.stopsRunningSteps = false;
    MenuPause.Build(this, style);
    MenuPause.BuildButtons(
        MenuGame, Holds,
        {[this] { ResumeClick(); }, [this] { ReplayClick(); }, [this] { HomeClick(); }, [this] { PauseClick(); }});
}

namespace {
// Turns a slot into a screen point for the ten getters below. Nothing is stored, so each call uses
// the design size of the moment.
engine::Vec2 OnScreen(SlotPlace place, int slot, bool enemy) {
    const team::DesignPoint p = team::SlotPoint(place, slot, enemy);
    return DesignSize::Current().Point(p.x, p.y);
}
}  // namespace

engine::Vec2 TeamGame::GetLocalIcon(int slot, bool enemy) const {
    return OnScreen(SlotPlace::Icon, slot, enemy);
}
engine::Vec2 TeamGame::GetLocalIconMove(int slot, bool enemy) const {
    return OnScreen(SlotPlace::IconMove, slot, enemy);
}
engine::Vec2 TeamGame::GetLocalProgress(int slot, bool enemy) const {
    return OnScreen(SlotPlace::HpBar, slot, enemy);
}
engine::Vec2 TeamGame::GetLocalProgressMove(int slot, bool enemy) const {
    return OnScreen(SlotPlace::HpBarMove, slot, enemy);
}
engine::Vec2 TeamGame::GetLocalKiProgress(int slot, bool enemy) const {
    return OnScreen(SlotPlace::KiBar, slot, enemy);
}
engine::Vec2 TeamGame::GetLocalKiProgressMove(int slot, bool enemy) const {
    return OnScreen(SlotPlace::KiBarMove, slot, enemy);
}
engine::Vec2 TeamGame::GetLocalLabel(int slot, bool enemy) const {
    return OnScreen(SlotPlace::Label, slot, enemy);
}
engine::Vec2 TeamGame::GetLocalLabelMove(int slot, bool enemy) const {
    return OnScreen(SlotPlace::LabelMove, slot, enemy);
}
engine::Vec2 TeamGame::GetStartPointHero(int slot, bool enemy) const {
    return OnScreen(SlotPlace::Start, slot, enemy);
}
engine::Vec2 TeamGame::GetRunPointHero(int slot, bool enemy) const {
    return OnScreen(SlotPlace::Run, slot, enemy);
}
