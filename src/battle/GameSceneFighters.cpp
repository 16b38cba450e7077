// The fighters of the battle (the player's heroes and the enemies of a round,
// wave or stage), the battle music and the HUD slot points.

#include <initializer_list>

#include "battle/BattleLayout.h"
#include "battle/BattleModes.h"
#include "battle/BattleSetupRules.h"
#include "battle/GameScene.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "fighter/Character.h"

using namespace battle;

namespace {

constexpr const char* kLogTag = "GameScene";
constexpr const char* kFirstForm = "Class1";
// Upper end of the guard draw made when a technique hits a hero: the draw runs from 0 to this
// number.
constexpr int kHeroDefRate = 4;
constexpr int kHeroAttackSlot = 4;
constexpr int kWideEnemyAttackSlot = 4;
constexpr int kNarrowEnemyAttackSlot = 0;
// The leading hero gets 100 and a partner 300 plus its slot, so 301 for slot 1. Enemies use their
// bare index, starting at 0.
constexpr int kFirstHeroOrder = 100;
constexpr int kPartnerOrder = 300;
constexpr float kNarrowScale = 0.85f;
constexpr float kWideScale = 0.95f;
// The boss modes' partner waits this far below the screen (no origin added).
constexpr float kHiddenPartnerY = -1000.0f;
// Narrow-stage enemies enter at one of five heights: 384 - 50k.
constexpr int kEnemyLanes = 5;
constexpr float kLaneStep = 50.0f;
// Entry distances are in design units. Those measured from a hero go through DesignX before they
// are added to its position.
constexpr float kEnemyEntryX = 1667.0f;
constexpr float kEnemyAheadOfHero = 1000.0f;
constexpr float kEnemyBehindHero = 1200.0f;

// Null nodes are skipped here and in the three helpers below, so callers can list a fighter's
// pieces without checking each one.
void PlaceAll(const engine::Vec2& point, std::initializer_list<engine::Node*> nodes) {
    for (engine::Node* node : nodes) {
        if (node != nullptr) node->setPosition(point);
    }
}

void ScaleAll(float sx, float sy, std::initializer_list<engine::Node*> nodes) {
    for (engine::Node* node : nodes) {
        if (node != nullptr) SetDesignScale(node, sx, sy);
    }
}

void SetOpacityAll(uint8_t opacity, std::initializer_list<engine::Node*> nodes) {
    for (engine::Node* node : nodes) {
        if (node != nullptr) node->setOpacity(opacity);
    }
}

void SetVisibleAll(bool visible, std::initializer_list<engine::Node*> nodes) {
    for (engine::Node* node : nodes) {
        if (node != nullptr) node->setVisible(visible);
    }
}

// The world pieces around the body: damage text, aura, flash, shadow, guard
// spark and, 650 units ahead, the beam sprites and the finisher.
void PlaceWorldPieces(Character* fighter, float facing) {
    // The pieces are placed from the fighter's current position, so that must be set first.
    // Offsets are in design units and converted before they are added; with facing -1 the beam
    // pieces land 650 units to the left.
    const engine::Vec2 at = fighter->getPosition();
    auto offset = [&at](float dx, float dy) { return engine::Vec2(at.x + DesignX(dx), at.y + DesignY(dy)); };
    PlaceAll(offset(0, 45), {fighter->LbHit});
    PlaceAll(at, {fighter->SpriteAura, fighter->SpriteFlash});
    PlaceAll(offset(0, -10), {fighter->SpriteShadow});
    PlaceAll(offset(0, 12), {fighter->SpriteDef});
    PlaceAll(offset(650 * facing, 0),
             {fighter->SpriteFinish, fighter->SpriteZant, fighter->SpriteZantNho, fighter->SpriteCauZant});
}

// The world pieces' scales shared by both sides (the fight spark differs).
void ScaleWorldPieces(Character* fighter, float facing, float fightX) {
    // Multiplying the x scale by the facing mirrors a sprite for a fighter that looks left. Pieces
    // that do not depend on direction, such as the hit sprite, leave it out.
    ScaleAll(1.5f * facing, 1.5f, {fighter->SpriteZantNho});
    ScaleAll(2.15f * facing, 2.2f, {fighter->SpriteZant});
    // Scaled to nothing, so these stay unseen until something scales them up. The title further
    // down starts flat in the same way, with a y scale of 0.
    ScaleAll(0.0f, 0.0f, {fighter->SpriteCauZant, fighter->LbHit});
    ScaleAll(facing, 1.0f, {fighter->SpriteFlash, fighter->SpriteShadow});
    ScaleAll(1.15f * facing, 1.0f, {fighter->SpriteAura});
    ScaleAll(1.3f, 1.3f, {fighter->SpriteHit});
    ScaleAll(1.1f * facing, 1.1f, {fighter->SpriteDef});
    ScaleAll(fightX, 1.0f, {fighter->SpriteFight});
    ScaleAll(1.1f, 0.0f, {fighter->SpriteTitleZant});
    ScaleAll(0.65f, 0.65f, {fighter->LbHeroSkill});
}

}  // namespace

// Gathers the record, the form, the place and the scene's mode settings into one bundle and lets
// Character build itself from it. The result may be null, which both callers check before using
// it.
Character* GameScene::NewFighter(const DataHero& record, const std::string& form, const engine::Vec2& position,
                                 bool enemySide) {
    FighterInputs inputs;
    inputs.hero = record;
    inputs.heroClass = form;
    inputs.position = position;
    inputs.isEnemy = enemySide;
    inputs.modeGame = ModeGame;
    inputs.lastTeamMap = LastTeamMap;
    inputs.isMusic = IsMusic;
    inputs.rows = FighterData;
    return Character::create(std::move(inputs));
}

void GameScene::PreloadSound() {
    // The track is drawn even with music off; only the playing depends on the setting. The second
    // argument of the play call makes it loop.
    const std::string track = BattleTrack(engine::random(1, kBattleTrackDraws));
    if (IsMusic) engine::Audio::getInstance().playBackgroundMusic(track, true);
}

// Turns names into records and records into fighters. PlayerData is added to and not cleared here,
// so a second call would build fighters for the earlier records again.
void GameScene::InitHero() {
    std::vector<std::string> names;
    if (IsTwoHeroMode(ModeGame)) {
        // Takes two names at most; the minimum keeps the range inside the list when there are
        // fewer.
        names.assign(PlayerNames.begin(), PlayerNames.begin() + std::min<size_t>(PlayerNames.size(), 2));
    } else {
        names.push_back(LastHero);
    }
    // A name that matches no record adds nothing: the player fights with fewer.
    for (const std::string& name : names) {
        // The search does not stop at a match, so two records with the same name would both join.
        for (const DataHero& record : AllHeroes) {
            if (record.HeroName == name) PlayerData.push_back(record);
        }
    }

    const float scale = IsWideStage ? kWideScale : kNarrowScale;
    for (size_t i = 0; i < PlayerData.size(); ++i) {
        // The slot is the record's index, not a count of fighters made. If one cannot be built,
        // its HUD place stays empty and the next fighter still uses its own.
        const int slot = static_cast<int>(i);
        engine::Vec2 start = GetStartPointHero(slot, false);
        // Only y is replaced, so the partner keeps the x of its start point while it waits out of
        // sight. It is also made invisible further down.
        if (IsBossMode(ModeGame) && slot >= 1) start.y = DesignY(kHiddenPartnerY);
        Character* fighter = NewFighter(PlayerData[i], kFirstForm, start, false);
        if (fighter == nullptr) {
            engine::platformLog(engine::LogLevel::Error, kLogTag, "fighter %s could not be made",
                                PlayerData[i].HeroName.c_str());
            continue;
        }
        Character& f = *fighter;
        f.AddToScreenLayer(this);
        f.AddToWorldLayer(LayerBattle);

        PlaceAll(GetLocalIcon(slot, false), {f.SpriteAvatar});
        PlaceAll(GetLocalProgress(slot, false), {f.SpriteEmptyHp, f.BarLostHp, f.BarHp});
        PlaceAll(GetLocalKiProgress(slot, false), {f.SpriteEmptyKi, f.BarLostKi, f.BarKi});
        PlaceAll(GetLocalLabel(slot, false), {f.LbHp});
        PlaceAll(GetLocalComboProg(slot, false), {f.SpriteComboBar, f.BarCombo});
        const float facing = 1.0f;
        PlaceWorldPieces(fighter, facing);

        const bool first = slot == 0;
        // Slot 0 gets full-size HUD pieces and every later slot smaller ones, for example a
        // portrait at 1.0 against 0.7.
        ScaleAll(first ? 1.0f : 0.7f, first ? 1.0f : 0.7f, {f.SpriteAvatar, f.SpriteComboBar, f.BarCombo});
        ScaleAll(first ? 1.0f : 0.7f, first ? 2.2f : 1.4f, {f.SpriteEmptyHp, f.BarLostHp, f.BarHp});
        ScaleAll(first ? 0.8f : 0.5f, first ? 1.2f : 0.8f, {f.SpriteEmptyKi, f.BarLostKi, f.BarKi});
        ScaleAll(first ? 1.0f : 0.8f, first ? 0.95f : 0.75f, {f.LbHp});

        f.SetAllOrder(first ? kFirstHeroOrder : kPartnerOrder + slot);
        if (IsBossMode(ModeGame) && !first) f.SetVisiableHero(false);
        ScaleWorldPieces(fighter, facing, 1.0f);

        f.setScales(scale);
        f.SetALLScale();
        f.setDefRate(kHeroDefRate);
        // Marks the bars as fixed in the HUD. The aiming of the second technique reads the same
        // flag to choose whose height to use.
        f.setIsMoveBar(false);
        f.setIndexAttack(kHeroAttackSlot);
        f.SetAI(SetAIEnemy(PlayerData[i].HeroStar, kHeroAttackSlot, true));
        f.setMaxCombo(SetMaxComboByLv(f.GetHeroLv()));
        // Joins the roster last, once its pieces, scales and AI are all set. A fighter that failed
        // to build never gets here.
        Roster.AddHero(fighter);
    }
}

// Needs an active hero, since both the entry point and the guard rate are worked out from one;
// heroes therefore have to exist before enemies. An index outside EnemyData is ignored.
void GameScene::InitEnemy(int index) {
    if (index < 0 || static_cast<size_t>(index) >= EnemyData.size()) return;
    Character* hero = ActiveHero();
    if (hero == nullptr) return;

    const EnemyEntry entry = EnemyEntryPoint(hero);
    const float facing = entry.facing;
    const engine::Vec2 point = entry.point;

    Character* fighter = NewFighter(EnemyData[static_cast<size_t>(index)], kFirstForm, point, true);
    if (fighter == nullptr) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "enemy %d could not be made", index);
        return;
    }
    Character& f = *fighter;
    f.AddToWorldLayer(LayerBattle);
    f.AddToScreenLayer(this);
    // Set before the pieces are placed, and from the same value that places and mirrors them, so
    // body and effects look the same way.
    f.setHuongHero(static_cast<int>(facing));
    PlaceWorldPieces(fighter, facing);
    ScaleWorldPieces(fighter, facing, facing);
    // A first size only: for bars in the HUD column PlaceEnemyBars sets a larger one, and for
    // overhead bars it hides the label.
    ScaleAll(0.3f, 0.25f, {f.LbHp});

    f.SetAllOrder(index);
    f.setScales(IsWideStage ? kWideScale : kNarrowScale);
    f.SetALLScale();

    PlaceEnemyBars(f, index, facing);

    const int attackSlot = IsWideStage ? kWideEnemyAttackSlot : kNarrowEnemyAttackSlot;
    f.setIndexAttack(attackSlot);
    f.SetAI(SetAIEnemy(EnemyData[static_cast<size_t>(index)].HeroStar, attackSlot, false));
    f.setMaxCombo(SetMaxComboByLv(f.GetHeroLv()));
    // Unlike the heroes' fixed rate, this one is computed from the active hero and the new enemy
    // together.
    f.setDefRate(SetDefRate(hero, fighter));
    Roster.AddEnemy(fighter);
    // From the second story round on the enemy is built and enrolled but starts out invisible.
    if (IsStoryMode(ModeGame) && Round > 1) f.SetVisiableHero(false);
}

// Where the next enemy comes in and which way it faces: a random lane on
// the narrow stage (facing either way after the first story round), in
// front of the hero from the second arena enemy on.
GameScene::EnemyEntry GameScene::EnemyEntryPoint(const Character* hero) {
    // These defaults, facing left at the enemy start point, stand for the wide stage unless the
    // arena case below replaces them.
    float facing = -1.0f;
    engine::Vec2 point = GetStartPointHero(0, true);
    const DesignSize frame = DesignSize::Current();
    if (!IsWideStage) {
        // The draw plus one gives 1 to 5 steps down from 384, so the heights run from 334 to 134.
        // A draw of 2 gives 384 - 150 = 234.
        const float laneY = 384.0f - kLaneStep * static_cast<float>(engine::random(0, kEnemyLanes - 1) + 1);
        float x = kEnemyEntryX;
        // The first story round keeps the fixed entry from the right. Everywhere else on the
        // narrow stage a draw picks the side, and the facing always points back into the stage.
        if (!(IsStoryMode(ModeGame) && Round == 1)) {
            facing = engine::random(0, 1) == 0 ? -1.0f : 1.0f;
            // Survival enters 1000 units to either side of 667: facing left gives 1667, facing
            // right gives -333.
            if (IsSurvivalMode(ModeGame)) x = 667.0f - kEnemyAheadOfHero * facing;
        }
        point = frame.Point(x, laneY);
        if (IsStoryMode(ModeGame) && Round != 1) {
            // Later story rounds measure from the hero, not from the screen. This replaces x after
            // the conversion above because the hero's position is already converted. An enemy
            // facing left starts 1000 units to the hero's right, one facing right starts 1200 to
            // its left.
            point.x = facing < 0 ? hero->getPositionX() + DesignX(kEnemyAheadOfHero)
                                 : hero->getPositionX() - DesignX(kEnemyBehindHero);
        }
    } else if (IsArenaMode(ModeGame) && KillCount > 0 && !Heroes.empty()) {
        const Character* first = Heroes.front();
        // The enemy faces against the first hero and stands on the side that hero looks at. A hero
        // facing right gives -1, and subtracting 1000 times -1 puts the enemy 1000 units to the
        // right, at the same height.
        facing = first->getHuongHero() < 1 ? 1.0f : -1.0f;
        point = engine::Vec2(first->getPositionX() - DesignX(kEnemyAheadOfHero) * facing, first->getPositionY());
    }
    return {point, facing};
}

// The enemy's bars: in the HUD column of its slot, or over its head.
void GameScene::PlaceEnemyBars(Character& f, int index, float facing) {
    Character* fighter = &f;
    const bool overhead = HasOverheadEnemyBar(ModeGame);
    if (!overhead) {
        f.setIsMoveBar(false);
        PlaceAll(GetLocalIcon(index, true), {f.SpriteAvatar});
        PlaceAll(GetLocalProgress(index, true), {f.SpriteEmptyHp, f.BarLostHp, f.BarHp});
        PlaceAll(GetLocalKiProgress(index, true), {f.SpriteEmptyKi, f.BarLostKi, f.BarKi});
        PlaceAll(GetLocalLabel(index, true), {f.LbHp});
        PlaceAll(GetLocalComboProg(index, true), {f.SpriteComboBar, f.BarCombo});
        ScaleAll(1.0f, 1.0f, {f.SpriteAvatar});
        ScaleAll(1.0f, 2.2f, {f.SpriteEmptyHp, f.BarLostHp, f.BarHp});
        ScaleAll(0.8f, 1.2f, {f.SpriteEmptyKi, f.BarLostKi, f.BarKi});
        ScaleAll(1.0f, 0.95f, {f.LbHp});
        // The negative x scale mirrors the combo bar for the enemy's side of the HUD.
        ScaleAll(-1.0f, 1.0f, {f.SpriteComboBar, f.BarCombo});
    } else {
        f.setIsMoveBar(true);
        SetVisibleAll(false, {f.LbHp, f.SpriteAvatar, f.SpriteEmptyKi, f.BarLostKi, f.BarKi});
        // An over-head bar has no combo bar to show: it would stand unplaced on the screen.
        SetVisibleAll(false, {f.SpriteComboBar, f.BarCombo});
        // Transparent but not hidden, so a later fade in is enough to show the bars.
        SetOpacityAll(0, {f.SpriteEmptyHp, f.BarLostHp, f.BarHp});
        const bool boss = IsBossMode(ModeGame);
        // Bosses get a larger bar, set 140 units above the fighter instead of 130. The 10 units
        // sideways follow the facing.
        ScaleAll(boss ? 0.35f : 0.27f, boss ? 0.75f : 0.65f, {f.SpriteEmptyHp, f.BarLostHp, f.BarHp});
        const engine::Vec2 at = fighter->getPosition();
        PlaceAll(engine::Vec2(at.x + DesignX(10.0f * facing), at.y + DesignY(boss ? 140.0f : 130.0f)),
                 {f.SpriteEmptyHp, f.BarLostHp, f.BarHp});
    }
}

// ---------------------------------------------------------------------------
// HUD slot points

engine::Vec2 GameScene::GetLocalLabel(int slot, bool enemySide) {
    // The slot getters differ only in the piece they ask for and in the last argument, which is
    // false here and true in the Move versions. HudPoint gives a layout point, and At turns it
    // into the position that nodes use.
    return At(HudPoint(HudPiece::HpLabel, slot, enemySide, false));
}
engine::Vec2 GameScene::GetLocalProgress(int slot, bool enemySide) {
    return At(HudPoint(HudPiece::HpBar, slot, enemySide, false));
}
engine::Vec2 GameScene::GetLocalIcon(int slot, bool enemySide) {
    return At(HudPoint(HudPiece::Portrait, slot, enemySide, false));
}
engine::Vec2 GameScene::GetLocalKiProgress(int slot, bool enemySide) {
    return At(HudPoint(HudPiece::KiBar, slot, enemySide, false));
}
engine::Vec2 GameScene::GetLocalComboProg(int slot, bool enemySide) {
    return At(HudPoint(HudPiece::ComboBar, slot, enemySide, false));
}
engine::Vec2 GameScene::GetLocalLabelMove(int slot, bool enemySide) {
    return At(HudPoint(HudPiece::HpLabel, slot, enemySide, true));
}
engine::Vec2 GameScene::GetLocalProgressMove(int slot, bool enemySide) {
    return At(HudPoint(HudPiece::HpBar, slot, enemySide, true));
}
engine::Vec2 GameScene::GetLocalIconMove(int slot, bool enemySide) {
    return At(HudPoint(HudPiece::Portrait, slot, enemySide, true));
}
engine::Vec2 GameScene::GetLocalKiProgressMove(int slot, bool enemySide) {
    return At(HudPoint(HudPiece::KiBar, slot, enemySide, true));
}
engine::Vec2 GameScene::GetLocalComboProgMove(int slot, bool enemySide) {
    return At(HudPoint(HudPiece::ComboBar, slot, enemySide, true));
}
engine::Vec2 GameScene::GetStartPointHero(int slot, bool enemySide) {
    // Start and run points also depend on the stage width, so IsWideStage must be settled before
    // any fighter is placed.
    return At(StartPoint(slot, enemySide, IsWideStage));
}
engine::Vec2 GameScene::GetRunPointHero(int slot, bool enemySide) {
    return At(RunPoint(slot, enemySide, IsWideStage));
}
