#pragma once

#include "battle/DDirectRules.h"
#include "common/ActOnce.h"
#include "data/DataHero.h"
#include "engine/Layer.h"

namespace engine {
class Label;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

// The transition screen between the maps and a battle. It has no buttons, no
// touches and no back key: it shows a tip (sometimes with a tutorial panel)
// while its loading bar fills, and 8.5 s after it is shown it opens the
// battle, the team battle or, after a battle, the result screen.
class DDirect : public engine::Layer {
  public:
    // The screen after a battle (`endgame` true) or before one, in a new scene.
    static engine::Scene* createScene(bool endgame);
    static DDirect* create(bool endgame);
    ~DDirect() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    // The tip frame: band, tip line and the zooming background.
    void ShowTips(bool show);

    // The four tutorial panels: built at creation, shown 0.5 s later and
    // hidden after the tip's panel time.
    void CreateTipsCombo();
    void ShowTipsCombo(bool show);
    void CreateTipsControl();
    void ShowTipsControl(bool show);
    void CreateTipsTransform();
    void ShowTipsTransform(bool show);
    void CreateTipsDefSkill();
    void ShowTipsDefSkill(bool show);

    DataHero Hero;
    engine::ProgressTimer* LoadingBar = nullptr;
    engine::Label* LbLoading = nullptr;
    engine::Label* LbTips = nullptr;
    engine::Label* LbTipsNote = nullptr;
    engine::Sprite* BgScene = nullptr;
    engine::Sprite* BgTips = nullptr;

    // Combo panel
    engine::Label* LbCombo1 = nullptr;
    engine::Label* LbReqCombo1 = nullptr;
    engine::Label* LbCombo2 = nullptr;
    engine::Label* LbReqCombo2 = nullptr;
    engine::Label* LbCombo3 = nullptr;
    engine::Label* LbReqCombo3 = nullptr;
    engine::Label* LbComboSpec = nullptr;
    engine::Label* LbReqComboSpec = nullptr;
    engine::Sprite* Combo1Key1 = nullptr;
    engine::Sprite* Combo1Key2 = nullptr;
    engine::Sprite* Combo1Key3 = nullptr;
    engine::Sprite* Combo2Key1 = nullptr;
    engine::Sprite* Combo2Key2 = nullptr;
    engine::Sprite* Combo2Key3 = nullptr;
    engine::Sprite* Combo2Key4 = nullptr;
    engine::Sprite* Combo3Key1 = nullptr;
    engine::Sprite* Combo3Key2 = nullptr;
    engine::Sprite* Combo3Key3 = nullptr;
    engine::Sprite* Combo3Key4 = nullptr;
    engine::Sprite* Combo3Key5 = nullptr;
    engine::Sprite* ComboSpecKey1 = nullptr;
    engine::Sprite* ComboSpecKey2 = nullptr;
    engine::Sprite* ComboSpecKey3 = nullptr;
    engine::Sprite* ComboSpecKey4 = nullptr;
    engine::Sprite* ComboSpecKey5 = nullptr;
    engine::Sprite* ComboSpecKey6 = nullptr;

    // Control panel (the defence-skill panel fills TipHand2, TipKeyF, LbTip3
    // and LbTip4 with nodes of its own: only one panel is built per screen)
    engine::Sprite* TipHand1 = nullptr;
    engine::Sprite* TipHand2 = nullptr;
    engine::Sprite* TipPad = nullptr;
    engine::Sprite* TipPadButton = nullptr;
    engine::Sprite* TipKeyF = nullptr;
    engine::Sprite* TipKeyE = nullptr;
    engine::Sprite* TipKeyC = nullptr;
    engine::Sprite* TipKeyS = nullptr;
    engine::Label* LbTip1 = nullptr;
    engine::Label* LbTip2 = nullptr;
    engine::Label* LbTip3 = nullptr;
    engine::Label* LbTip4 = nullptr;

    // Transformation panel
    engine::Sprite* TipHero1 = nullptr;
    engine::Sprite* TipHero2 = nullptr;
    engine::Sprite* TipHero3 = nullptr;
    engine::Sprite* TipHero4 = nullptr;
    engine::Sprite* TipAura1 = nullptr;
    engine::Sprite* TipAura2 = nullptr;
    engine::Sprite* TipAura3 = nullptr;
    engine::Sprite* TipAura4 = nullptr;

    // Defence-skill panel
    engine::Sprite* TipAvatar = nullptr;
    engine::Sprite* TipEmptyBar = nullptr;
    engine::Sprite* TipHpBar = nullptr;
    engine::ProgressTimer* TipKiBar = nullptr;
    engine::Label* LbTipHp = nullptr;
    engine::Sprite* TipComboBar = nullptr;
    engine::Sprite* TipKeyDef = nullptr;

    int TutorialStep = 0;

    // Whether this screen stands after a battle (true) or before one: set by
    // create before init reads it.
    bool IsEndGame = false;
    // Copies taken at creation.
    int ModeGame = 0;
    bool IsMusic = false;
    int ClickAdv = 0;
    Tip ChosenTip;

  protected:
    DDirect() = default;

  private:
    void BuildFrame();
    void ChooseAndBuildTip();
    void ScheduleTimeLine();
    void BarStep1();
    void BarStep2();
    void HandOver();
    void ShowPanel(TipPanel panel, bool show);

    ActOnce Leaving;
};
