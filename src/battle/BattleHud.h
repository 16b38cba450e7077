#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Label;
class Layer;
class Menu;
class MenuItemImage;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

class ButtonHolds;

// The nodes of the battle's head-up display: the buttons, the pad, the
// banners, the counters and bars, and the special-attack backdrops in the
// world. A node the mode does not build stays null.
struct BattleHudNodes {
    engine::Menu* MenuGame = nullptr;
    engine::MenuItemImage* BtAttack = nullptr;
    engine::MenuItemImage* BtDef = nullptr;
    engine::Sprite* BtSkill = nullptr;  // touch area of the skill menu
    engine::MenuItemImage* BtSkillA = nullptr;
    engine::MenuItemImage* BtSkillB = nullptr;
    engine::MenuItemImage* BtSkillC = nullptr;
    engine::ProgressTimer* SkillBCool = nullptr;
    engine::ProgressTimer* SkillCCool = nullptr;
    engine::Sprite* BtKi = nullptr;  // touch area: hold to charge
    engine::Sprite* KiCoolDown = nullptr;
    engine::MenuItemImage* BtCombo1 = nullptr;
    engine::MenuItemImage* BtCombo2 = nullptr;
    engine::MenuItemImage* BtCombo3 = nullptr;
    engine::MenuItemImage* BtComboSpec = nullptr;
    std::vector<engine::Sprite*> ActionBar;  // six sprites: the combo-chain indicator
    engine::MenuItemImage* BtHighTrans = nullptr;
    engine::MenuItemImage* BtLowTrans = nullptr;
    engine::MenuItemImage* BtChange = nullptr;
    engine::Sprite* PadButton = nullptr;  // knob
    engine::Sprite* GamePad = nullptr;    // ring
    engine::Label* LbPlayer = nullptr;
    engine::Sprite* ImgBattle = nullptr;
    engine::Sprite* ImgGoes = nullptr;
    engine::Label* LbTime = nullptr;
    engine::Label* LbRound = nullptr;
    engine::Sprite* BgRound = nullptr;
    engine::Label* LbScore = nullptr;
    engine::Sprite* ScoreBar = nullptr;
    engine::Label* LbEnemy = nullptr;
    engine::Label* LbEnemyCount = nullptr;
    engine::Label* LbExpScore = nullptr;
    engine::Label* LbExpValue = nullptr;
    engine::Label* LbHits = nullptr;
    engine::Label* LbHitCount = nullptr;
    engine::ProgressTimer* ComboTimeBar = nullptr;
    engine::Label* LbNameSkill = nullptr;
    engine::ProgressTimer* SkillNameBar = nullptr;
    engine::Sprite* BgBlackSkill = nullptr;
    engine::Sprite* SpecialBg1 = nullptr;
    engine::Sprite* SpecialBg2 = nullptr;
    engine::Sprite* SpecEffect1 = nullptr;
    engine::Sprite* SpecEffect2 = nullptr;
    engine::Sprite* SpecEffect3 = nullptr;
    engine::Sprite* SpecEffect4 = nullptr;
};

// What each HUD button calls when it acts.
struct BattleHudHandlers {
    std::function<void()> attack, comboSpec, combo1, combo2, combo3, highTrans, lowTrans, def, skillA, skillB, skillC,
        change;
};

// The battle's head-up display. It builds the nodes and alone sets which node
// each member names, and it is the only writer of the action buttons'
// resting opacity; the screen reaches the nodes under their own names and
// still shows, hides and moves them in its own steps. Every node starts
// hidden, transparent or at scale 0; the intro, the controls and the flow
// bring them into play.
//
// The HUD is built in three steps, so that the screen can put the pause panel
// and its buttons between them in the drawing order.
class BattleHud {
  public:
    const BattleHudNodes& Nodes() const { return nodes_; }
    // The opacity the action buttons rest at: see-through while the hero
    // stands near them, opaque otherwise.
    const float& ButtonOpacity() const { return buttonOpacity_; }

    // The special-attack backdrops and strips in the world (`world`, between
    // the stage and the fighters; two more on a wide stage), the skill dim
    // and the start banners on `screen`.
    void BuildStageEffects(engine::Node* screen, engine::Layer* world, bool wideStage);
    // The HUD menu, the game pad and the action buttons with their covers.
    void BuildControls(engine::Node* screen, ButtonHolds& holds, const BattleHudHandlers& handlers);
    // The combo chain, the nodes of the mode (the clock showing `clockCount`
    // when the mode has one, the survival counters, the arena score, the
    // hero change and the hero marker) and the combo feedback.
    void BuildReadouts(engine::Node* screen, int mode, int clockCount, ButtonHolds& holds,
                       const BattleHudHandlers& handlers);

    // A battle's start: the action buttons opaque.
    void ResetButtonOpacity() { buttonOpacity_ = 255.0f; }
    // The action buttons shown turn see-through while `heroNearby`, and
    // opaque again when the hero has left them.
    void SeeThroughButtons(bool heroNearby);
    // The combo chain put away: every mark hidden, the finisher's marks back
    // to plain strikes.
    void ClearActionBar();
    // The skill-name banner grows in, or shrinks away.
    void ShowNameSkill(bool show);
    // The special attack's dark screen, backdrop and strips come in at
    // height `y`, or go. On the wide stage the second backdrop and the four
    // strips come in too, the strips laid end to end from x `stripsFrom`
    // (without it, only the first backdrop and its two strips come in).
    void ShowEffectSkill(bool on, float y, std::optional<float> stripsFrom);

  private:
    engine::MenuItemImage* AddButton(ButtonHolds& holds, const char* picture, const std::function<void()>& handler,
                                     const engine::Vec2& at, float scale, bool shown, uint8_t opacity, int z = 0);
    void BuildModeNodes(engine::Node* screen, int mode, int clockCount, ButtonHolds& holds,
                        const BattleHudHandlers& handlers);

    BattleHudNodes nodes_;
    bool wideStage_ = false;
    float buttonOpacity_ = 255.0f;
};
