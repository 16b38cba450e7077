// The head-up display and the pause panel, built in drawing order: the HUD's
// stage effects, the pause panel, the HUD's controls, the pause panel's
// buttons in the HUD menu, then the HUD's readouts.

#include "battle/BattleModes.h"
#include "battle/GameScene.h"

using namespace battle;

namespace {

constexpr int kHudZ = 9999;

}  // namespace

void GameScene::CreateText() {
    const BattleHudHandlers handlers{
        .attack = [this] { AttackClick(); },
        .comboSpec = [this] { ComboSpecClick(); },
        .combo1 = [this] { Combo1Click(); },
        .combo2 = [this] { Combo2Click(); },
        .combo3 = [this] { Combo3Click(); },
        .highTrans = [this] { HighTransClick(); },
        .lowTrans = [this] { LowTransClick(); },
        .def = [this] { DefClick(); },
        .skillA = [this] { SkillAClick(); },
        .skillB = [this] { SkillBClick(); },
        .skillC = [this] { SkillCClick(); },
        .change = [this] { ChangeClick(); },
    };
    Hud.BuildStageEffects(this, LayerBattle, IsWideStage);
    CreateMenuPause();
    Hud.BuildControls(this, Holds, handlers);
    MenuPause.BuildButtons(
        MenuGame, Holds,
        {[this] { ResumeClick(); }, [this] { ReplayClick(); }, [this] { HomeClick(); }, [this] { PauseClick(); }});
    const BattleClock clock = ClockOf(ModeGame);
    if (clock != BattleClock::None) Score.SetClock(clock == BattleClock::CountDown ? kClockStart : 0, 0.0f);
    Hud.BuildReadouts(this, ModeGame, TimeCount, Holds, handlers);
}

void GameScene::CreateMenuPause() {
    PausePanelStyle style;
    style.z = kHudZ;
    style.pauseAt = {0, 300};
    style.pauseScale = 1.2f;
    style.resumeInCall = true;
    style.stopsRunningSteps = true;
    MenuPause.Build(this, style);
}
