// The head-up display builder and the pause panel builder. Every node starts
// hidden, transparent or at scale 0; the intro, the controls and the flow
// bring them into play.

#include <cstdio>

#include "battle/BattleLayout.h"
#include "battle/BattleModes.h"
#include "battle/GameScene.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

using namespace battle;

namespace {

constexpr int kHudZ = 9999;
constexpr int kUnderHudZ = 9998;

struct Look {
    float sx = 1.0f, sy = 1.0f;
    bool visible = true;
    uint8_t opacity = 255;
};

void Apply(engine::Node* node, const engine::Vec2& at, const Look& look) {
    node->setPosition(at);
    SetDesignScale(node, look.sx, look.sy);
    node->setVisible(look.visible);
    node->setOpacity(look.opacity);
}

engine::Sprite* MakeSprite(const char* picture, const engine::Vec2& at, const Look& look) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    Apply(sprite, at, look);
    return sprite;
}

engine::Label* MakeLabel(const char* font, const std::string& text, const engine::Vec2& at, const Look& look,
                         const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f)) {
    engine::Label* label = engine::Label::createWithBMFont(font, text, engine::TextHAlignment::LEFT);
    label->setAnchorPoint(anchor);
    Apply(label, at, look);
    return label;
}

// A bar that grows along y from `midpoint`.
engine::ProgressTimer* MakeVerticalBar(const char* picture, const engine::Vec2& midpoint, float percentage,
                                       const engine::Vec2& at, const Look& look) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setMidpoint(midpoint);
    bar->setBarChangeRate(engine::Vec2(0.0f, 1.0f));
    bar->setPercentage(percentage);
    Apply(bar, at, look);
    return bar;
}

uint8_t Opacity(float value) {
    return static_cast<uint8_t>(value);
}

}  // namespace

engine::MenuItemImage* GameScene::AddHudButton(const char* picture, void (GameScene::*handler)(),
                                               const engine::Vec2& at, float scale, bool shown, uint8_t opacity,
                                               int z) {
    auto* button =
        engine::MenuItemImage::create(picture, picture, picture, [this, handler](engine::Ref*) { (this->*handler)(); });
    Apply(button, at, {scale, scale, shown, opacity});
    Holds.Own(button, shown);
    MenuGame->addChild(button, z);
    return button;
}

void GameScene::CreateText() {
    CreateSpecialBackdrops();
    CreateOverlays();

    CreateMenuPause();

    MenuGame = engine::Menu::create();
    MenuGame->setPosition(0.0f, 0.0f);
    addChild(MenuGame, kHudZ);

    CreateGamePad();
    CreateActionButtons();
    CreateComboChain();
    CreateModeNodes();
    CreateComboFeedback();
}

// Special-attack backdrops and strips, in the world between the stage and the fighters.
void GameScene::CreateSpecialBackdrops() {
    const DesignSize frame = DesignSize::Current();
    const float bandY = At(0, -230).y;
    SpecialBg1 = MakeSprite("specialBg.png", {LayerBattle->getPositionX() + frame.ScaleX(655.0f), bandY}, {1.1f, 0.0f});
    LayerBattle->addChild(SpecialBg1);
    if (IsWideStage) {
        SpecialBg2 = MakeSprite("specialBg.png", {SpecialBg1->getPositionX() + frame.ScaleX(1280.0f), bandY},
                                {-1.1f, 0.0f, false});
        LayerBattle->addChild(SpecialBg2);
    }
    const Look strip{1.0f, 0.5f, false};
    SpecEffect1 = MakeSprite("BgSpecEffect.png", At(0, -200), strip);
    SpecEffect2 = MakeSprite("BgSpecEffect.png", At(1456, -200), strip);
    LayerBattle->addChild(SpecEffect1);
    LayerBattle->addChild(SpecEffect2);
    if (IsWideStage) {
        const float stripY = At(0, -200).y;
        SpecEffect3 =
            MakeSprite("BgSpecEffect.png", {SpecEffect2->getPositionX() + frame.ScaleX(1456.0f), stripY}, strip);
        SpecEffect4 =
            MakeSprite("BgSpecEffect.png", {SpecEffect3->getPositionX() + frame.ScaleX(1456.0f), stripY}, strip);
        LayerBattle->addChild(SpecEffect3);
        LayerBattle->addChild(SpecEffect4);
    }
}

// Screen overlays and start banners.
void GameScene::CreateOverlays() {
    BgBlackSkill = MakeSprite("BgBlack.png", At(0, 0), {1.0f, 20.0f, false, 100});
    addChild(BgBlackSkill);
    ImgBattle = MakeSprite("Battle.png", At(0, -80), {20.0f, 20.0f, true, 0});
    addChild(ImgBattle, kHudZ);
    ImgGoes = MakeSprite("Goes.png", At(577, 110), {1.0f, 1.0f, false, 0});
    addChild(ImgGoes, kHudZ);
}

// The game pad: the knob under the ring until a touch lifts it.
void GameScene::CreateGamePad() {
    GamePad = MakeSprite("GamePad.png", At(-420, -180), {0.0f, 0.0f, true, 150});
    addChild(GamePad, kHudZ);
    PadButton = MakeSprite("GamePadBt.png", At(-420, -180), {0.0f, 0.0f, true, 150});
    addChild(PadButton, kUnderHudZ);
}

// Action buttons. The combo buttons share one spot; so do the guard button,
// the skill button and the three skill buttons with their covers.
void GameScene::CreateActionButtons() {
    BtAttack = AddHudButton("F.png", &GameScene::AttackClick, At(550, -260), 0.0f, true, Opacity(ButtonOpacity));
    BtComboSpec = AddHudButton("C.png", &GameScene::ComboSpecClick, At(370, -290), 1.0f, false, 0);
    BtCombo1 = AddHudButton("Combo1Bt.png", &GameScene::Combo1Click, At(370, -290), 1.0f, false, 0);
    BtCombo2 = AddHudButton("Combo2Bt.png", &GameScene::Combo2Click, At(370, -290), 1.0f, false, 0);
    BtCombo3 = AddHudButton("Combo3Bt.png", &GameScene::Combo3Click, At(370, -290), 1.0f, false, 0);
    BtKi = MakeSprite("E.png", At(570, -80), {0.0f, 0.0f, false, Opacity(ButtonOpacity)});
    addChild(BtKi, kHudZ);
    KiCoolDown = MakeSprite("CoolDownBt.png", At(570, -80), {0.9f, 0.9f, true, 0});
    addChild(KiCoolDown, kHudZ);
    BtHighTrans = AddHudButton("Trans5.png", &GameScene::HighTransClick, At(570, -70), 1.0f, false, 0);
    BtLowTrans = AddHudButton("Trans1.png", &GameScene::LowTransClick, At(570, -70), 1.0f, false, 0);
    BtDef = AddHudButton("DefBt.png", &GameScene::DefClick, At(410, -130), 1.0f, false, 0);
    BtSkill = MakeSprite("S.png", At(410, -130), {1.0f, 1.0f, false, 0});
    addChild(BtSkill, kHudZ);
    BtSkillC = AddHudButton("Spec3.png", &GameScene::SkillCClick, At(410, -130), 1.0f, false, 0, kHudZ);
    BtSkillB = AddHudButton("Spec2.png", &GameScene::SkillBClick, At(410, -130), 1.0f, false, 0, kHudZ);
    BtSkillA = AddHudButton("Spec1.png", &GameScene::SkillAClick, At(410, -130), 1.0f, false, 0, kHudZ);
    // The covers shrink from the top edge.
    const Look cover{1.0f, 1.0f, false};
    SkillBCool = MakeVerticalBar("Spec2Cool.png", {0.0f, 1.0f}, 100.0f, At(410, -130), cover);
    addChild(SkillBCool, kHudZ);
    SkillCCool = MakeVerticalBar("Spec3Cool.png", {0.0f, 1.0f}, 100.0f, At(410, -130), cover);
    addChild(SkillCCool, kHudZ);
    MenuPause.BuildButtons(
        MenuGame, Holds,
        {[this] { ResumeClick(); }, [this] { ReplayClick(); }, [this] { HomeClick(); }, [this] { PauseClick(); }});
}

// The combo-chain indicator: five strikes and the finisher.
void GameScene::CreateComboChain() {
    for (float dx : {-400.0f, -330.0f, -260.0f, -190.0f, -120.0f, -50.0f}) {
        engine::Sprite* mark = MakeSprite(dx == -50.0f ? "C.png" : "F.png", At(dx, 195), {0.37f, 0.37f, false});
        addChild(mark, kHudZ);
        ActionBar.push_back(mark);
    }
}

// Combo feedback: the skill-name banner and the hit counter, whose number
// grows left of x -530 and its caption right of it.
void GameScene::CreateComboFeedback() {
    SkillNameBar = MakeVerticalBar("BgSkill.png", {0.0f, 0.0f}, 0.0f, At(0, 150), {1.0f, 1.0f, true, 0});
    addChild(SkillNameBar, kHudZ);
    LbNameSkill = MakeLabel("fonts/ComboFont.fnt", "COMBO", At(0, -90), {20.0f, 20.0f, true, 0});
    addChild(LbNameSkill, kHudZ);
    ComboTimeBar = MakeVerticalBar("BgHitCombo.png", {0.0f, 0.0f}, 0.0f, At(-510, 102), {1.05f, 1.0f, true, 0});
    addChild(ComboTimeBar, kHudZ);
    LbHitCount = MakeLabel("fonts/RedFont.fnt", "1", At(-530, 115), {1.1f, 0.0f, true, 0}, {1.0f, 0.5f});
    addChild(LbHitCount, kHudZ);
    LbHits = MakeLabel("fonts/RedFont.fnt", "Hits", At(-530, 112), {1.1f, 0.0f, true, 0}, {0.0f, 0.5f});
    addChild(LbHits, kHudZ);
}

void GameScene::CreateModeNodes() {
    const BattleClock clock = ClockOf(ModeGame);
    if (clock != BattleClock::None) {
        Score.SetClock(clock == BattleClock::CountDown ? kClockStart : 0, 0.0f);
        LbTime = MakeLabel("fonts/HitText.fnt", std::to_string(TimeCount), At(0, 200), {2.3f, 2.0f, true, 0});
        addChild(LbTime, kHudZ);
    }
    if (IsSurvivalMode(ModeGame)) {
        const Look hidden{1.0f, 1.0f, false, 0};
        BgRound = MakeSprite("BgRound.png", At(0, 0), {1.0f, 0.0f, false, 0});
        LbRound = MakeLabel("fonts/GoldFont.fnt", "Round 1", At(0, 0), {20.0f, 20.0f, false, 0});
        LbExpScore = MakeLabel("fonts/ComboFont.fnt", "Exp Score", At(500, 330), {0.7f, 0.7f, false, 0});
        LbExpValue = MakeLabel("fonts/PinkFont.fnt", "0", At(500, 260), hidden);
        LbEnemy = MakeLabel("fonts/ComboFont.fnt", "Enemy", At(230, 330), {0.7f, 0.7f, false, 0});
        LbEnemyCount = MakeLabel("fonts/HitText.fnt", "0", At(230, 260), hidden);
        for (engine::Node* node : {static_cast<engine::Node*>(BgRound), static_cast<engine::Node*>(LbRound),
                                   static_cast<engine::Node*>(LbExpScore), static_cast<engine::Node*>(LbExpValue),
                                   static_cast<engine::Node*>(LbEnemy), static_cast<engine::Node*>(LbEnemyCount)}) {
            addChild(node, kHudZ);
        }
    }
    if (IsArenaMode(ModeGame)) {
        LbScore = MakeLabel("fonts/GoldFont.fnt", "100", At(550, 113), {1.0f, 1.0f, true, 0}, {1.0f, 0.5f});
        addChild(LbScore, kHudZ);
        ScoreBar = MakeSprite("StarBar.png", At(580, 115), {1.1f, 1.1f, true, 0});
        addChild(ScoreBar, kHudZ);
    }
    if (IsTwoHeroMode(ModeGame)) {
        BtChange = AddHudButton("ChangeBt.png", &GameScene::ChangeClick, At(550, 300), 1.0f, false, 255);
    }
    if (HasHeroMarker(ModeGame)) {
        LbPlayer = MakeLabel("fonts/ComboFont.fnt", "1P", At(0, 0), {0.6f, 0.65f, false});
        addChild(LbPlayer, kUnderHudZ);
        LbPlayer->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeIn::create(0.25f), engine::FadeOut::create(0.15f))));
    }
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
