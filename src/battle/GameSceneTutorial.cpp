// The battle tutorial of the first battle: its overlay (band, typed hint,
// taught button, skip button), the control tip panel, the six lesson
// scripts, the lesson timer and the skip. A lesson script is one sequence of
// waits and callbacks on one node (the band in lesson 0, the dim after it):
// stopping that node's actions cancels the rest of the script.

#include <functional>
#include <utility>
#include <vector>

#include "battle/BattleLayout.h"
#include "battle/ControlStore.h"
#include "battle/GameScene.h"
#include "battle/TutorialRules.h"
#include "common/TipDemos.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "fighter/Character.h"

using namespace battle;

namespace {

constexpr const char* kTipFont = "fonts/GoldFont.fnt";
// The not-saved lines stay up this long over the start banner.
constexpr float kNotSavedShown = 3.0f;
constexpr int kOverlayZ = 1;
constexpr int kTaughtButtonZ = 101;
constexpr int kTipZ = 2;
constexpr int kTipHandZ = 9999;
constexpr float kBandDx = 0, kBandDy = 120;    // (667, 504)
constexpr float kSkipDx = 590, kSkipDy = 120;  // (1257, 504)
constexpr float kTaughtComboDx = 370, kTaughtComboDy = -290;
constexpr float kTaughtSkillDx = 410, kTaughtSkillDy = -130;
constexpr float kKiHandDx = 600, kKiHandDy = -100;
constexpr float kSkillHandDx = 440, kSkillHandDy = -150;
constexpr float kEnemyEntryDx = 50, kEnemyEntryDy = -160;
constexpr float kHeroDepthDy = -150;
constexpr size_t kComboLessonMarks = 2;
constexpr size_t kKiLessonMarks = 5;

// (t, callback) pairs, t counted from the start of the script.
using Script = std::vector<std::pair<float, std::function<void()>>>;

// Runs the script on `node`, after `lead` (an action that opens the script
// and takes its own time) when there is one.
void RunScript(engine::Node* node, const Script& script, engine::FiniteTimeAction* lead = nullptr) {
    engine::Vector<engine::FiniteTimeAction*> steps;
    float t = 0.0f;
    if (lead != nullptr) {
        steps.pushBack(lead);
        t = lead->getDuration();
    }
    for (const auto& [at, callback] : script) {
        steps.pushBack(engine::DelayTime::create(at - t));
        steps.pushBack(engine::CallFunc::create(callback));
        t = at;
    }
    node->runAction(engine::Sequence::create(steps));
}

// The four blinks of a hand beside the control being taught.
engine::FiniteTimeAction* HandBlinks() {
    return engine::Repeat::create(
        engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(0.5f),
                                 engine::FadeOut::create(0.2f)),
        4);
}

engine::Label* TipLabel(const char* text, const engine::Vec2& at) {
    engine::Label* label = engine::Label::createWithBMFont(kTipFont, text, engine::TextHAlignment::CENTER);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(at);
    SetDesignScale(label, 0.65f);
    label->setOpacity(0);
    return label;
}

engine::Sprite* TipSprite(const char* picture, const engine::Vec2& at, float scale) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(at);
    SetDesignScale(sprite, scale);
    sprite->setOpacity(0);
    return sprite;
}

}  // namespace

// ---------------------------------------------------------------------------
// Control tip panel

void GameScene::CreateTipsControl() {
    const DesignSize frame = DesignSize::Current();
    // An x marked "w" is a share of the visible width without the origin.
    auto w = [&frame](float x, float y) { return engine::Vec2(frame.ScaleX(x), frame.Point(0.0f, y).y); };
    TipPad = TipSprite("GamePad.png", w(300, 234), 0.8f);
    addChild(TipPad, kTipZ);
    TipPadButton = TipSprite("GamePadBt.png", w(300, 234), 0.8f);
    addChild(TipPadButton, kTipZ);
    LbTip1 = TipLabel("Tap,Hold And Move Button", w(300, 389));
    addChild(LbTip1, kTipZ);
    LbTip2 = TipLabel("And Move Far Away Cricle To Run.", w(300, 79));
    addChild(LbTip2, kTipZ);
    LbTip3 = TipLabel("Tap Here To Attack! ", frame.Point(1167, 264));
    addChild(LbTip3, kTipZ);
    TipHand1 = TipSprite("HandTut.png", w(320, 204), 1.4f);
    addChild(TipHand1, kTipHandZ);
    TipHand2 = TipSprite("HandTut.png", frame.Point(1267, 94), 1.4f);
    addChild(TipHand2, kTipHandZ);
}

void GameScene::ShowTipsControl(bool pad, bool attack) {
    if (TipHand1 == nullptr) return;
    if (pad && !attack) {
        TipHand1->runAction(HandDragDemo(TipHand1));
        TipPadButton->runAction(KnobDragDemo(TipPadButton));
        TipPad->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeIn::create(0.2f)));
        LbTip1->runAction(engine::FadeIn::create(0.2f));
        LbTip2->runAction(engine::FadeIn::create(0.2f));
        return;
    }
    if (attack && !pad) {
        LbTip3->runAction(engine::FadeIn::create(0.2f));
        TipHand2->runAction(ButtonBlinkDemo());
        return;
    }
    for (engine::Node* animated : {static_cast<engine::Node*>(TipHand1), static_cast<engine::Node*>(TipPadButton),
                                   static_cast<engine::Node*>(TipHand2)}) {
        animated->stopAllActions();
    }
    for (engine::Node* node :
         {static_cast<engine::Node*>(TipPad), static_cast<engine::Node*>(TipPadButton),
          static_cast<engine::Node*>(LbTip1), static_cast<engine::Node*>(LbTip2), static_cast<engine::Node*>(LbTip3),
          static_cast<engine::Node*>(TipHand1), static_cast<engine::Node*>(TipHand2)}) {
        node->runAction(engine::FadeTo::create(0.2f, 0));
    }
}

// ---------------------------------------------------------------------------
// Common steps of the scripts

void GameScene::ShowHint(const std::string& text, float seconds) {
    LbTutorial->setVisible(true);
    LbTutorial->setString(text);
    LbTutorial->typewriter(seconds);
}

void GameScene::ClearHint() {
    LbTutorial->removeAllChildren();
    LbTutorial->setString("");
    LbTutorial->setVisible(false);
    LbTutorial->stopAllActions();
}

void GameScene::DimIn() {
    BgBlackSkill->setVisible(true);
    BgBlackSkill->runAction(engine::FadeTo::create(0.4f, 200));
}

void GameScene::ShowSkipButton() {
    BtSkip->runAction(engine::Sequence::create(engine::FadeIn::create(0.3f), engine::CallFunc::create([this] {
                                                   Holds.Own(BtSkip, true);
                                                   BtSkip->setVisible(true);
                                               })));
}

void GameScene::ResetTutorialHero(bool clearChain) {
    if (Heroes.empty()) return;
    Character* hero = Heroes.front();
    hero->StopActionAll();
    hero->setheroActionState(HeroStateIdle);
    if (clearChain) hero->setcomboState(0);
    hero->IdleActions();
}

void GameScene::ResetHitCounter(size_t marks) {
    for (size_t i = 0; i < marks && i < ActionBar.size(); ++i) ActionBar[i]->setVisible(false);
    HitCount = 0;
    ComboTime = 0.0f;
    const DesignSize frame = DesignSize::Current();
    LbHits->runAction(frame.ScaleTo(0.05f, 1.1f, 0.0f));
    LbHitCount->runAction(engine::Sequence::create(frame.ScaleTo(0.05f, 1.1f, 0.0f), engine::CallFunc::create([this] {
                                                       HitCount = 0;
                                                       LbHitCount->setString(std::to_string(HitCount));
                                                   })));
    ComboTimeBar->runAction(engine::Sequence::create(
        engine::FadeOut::create(0.05f), engine::CallFunc::create([this] { ComboTimeBar->setPercentage(0.0f); })));
}

void GameScene::FirstEnemyEnters() {
    if (Enemies.empty()) return;
    engine::RefPtr<Character> enemy(Enemies.front());
    enemy->runWithDirection(At(kEnemyEntryDx, kEnemyEntryDy), 0.0f);
    enemy->SetAllOrder(TutorialDepth(enemy->getPositionY(), DesignSize::Current().visible.height));
    runAction(engine::Sequence::create(engine::DelayTime::create(0.8f), engine::CallFunc::create([this, enemy] {
                                           if (enemy->getHuongHero() <= 0) return;
                                           enemy->setHuongHero(-1);
                                           FlipXHero(enemy.get());
                                       })));
}

void GameScene::OtherEnemiesEnter() {
    const DesignSize frame = DesignSize::Current();
    for (size_t i = 1; i < Enemies.size(); ++i) {
        Character* enemy = Enemies[i];
        enemy->setheroActionState(HeroStateBusy);
        const XRange range = EntryRange(enemy->getHuongHero());
        const float x = frame.Point(static_cast<float>(engine::random(range.low, range.high)), 0.0f).x;
        enemy->runWithDirection(engine::Vec2(x, enemy->getPositionY()), 0.3f * static_cast<float>(i));
        enemy->SetAllOrder(TutorialDepth(enemy->getPositionY(), frame.visible.height));
    }
}

void GameScene::HandControlBack() {
    const DesignSize frame = DesignSize::Current();
    GamePad->runAction(frame.ScaleTo(0.2f, 0.7f));
    PadButton->runAction(frame.ScaleTo(0.2f, 1.0f));
    BtAttack->runAction(frame.ScaleTo(0.2f, 1.0f));
    BtKi->runAction(engine::Sequence::create(frame.ScaleTo(0.2f, 1.0f), engine::Show::create()));
    Gate.EndScript();
    Holds.Own(BtPause, true);
    BtPause->setVisible(true);
    Gate.ThawEnemies();
    BtKi->setVisible(true);
}

// ---------------------------------------------------------------------------
// Lessons

void GameScene::BuildTutorialOverlay() {
    const DesignSize frame = DesignSize::Current();
    TutorialBg = engine::Sprite::create("BgBlack.png");
    TutorialBg->setPosition(At(kBandDx, kBandDy));
    SetDesignScale(TutorialBg, 1.0f, 0.0f);
    addChild(TutorialBg, kOverlayZ);

    TutorialButton = engine::Sprite::create("Combo1Bt.png");
    TutorialButton->setPosition(At(kTaughtComboDx, kTaughtComboDy));
    SetDesignScale(TutorialButton, 1.0f);
    TutorialButton->setOpacity(0);
    addChild(TutorialButton, kTaughtButtonZ);

    LbTutorial =
        engine::TypewriterLabel::createWithBMFont(kTipFont, "Wellcome Game Tutorial.", engine::TextHAlignment::CENTER,
                                                  static_cast<int>(frame.visible.width), engine::Vec2::ZERO);
    LbTutorial->setPosition(At(kBandDx, kBandDy));
    SetDesignScale(LbTutorial, 0.85f, 0.75f);
    LbTutorial->setVisible(false);
    addChild(LbTutorial, kOverlayZ);

    BtSkip =
        engine::MenuItemImage::create("SkipBt.png", "SkipBt.png", "SkipBt.png", [this](engine::Ref*) { SkipClick(); });
    SetDesignScale(BtSkip, 1.2f, 1.4f);
    BtSkip->setPosition(At(kSkipDx, kSkipDy));
    BtSkip->setOpacity(0);
    BtSkip->setVisible(false);
    Holds.Own(BtSkip, false);
    MenuGame->addChild(BtSkip);
}

void GameScene::StartTutorial(int lesson) {
    if (lesson < 0 || lesson > kLastLesson || BgBlackSkill == nullptr) return;
    if (lesson != 0 && TutorialBg == nullptr) return;  // the overlay comes with lesson 0
    switch (lesson) {
        case 0:
            StartMoveLesson();
            return;
        case 1:
            StartAttackLesson();
            return;
        case 2:
            StartComboLesson();
            return;
        case 3:
            StartKiLesson();
            return;
        case 4:
            StartSkillLesson();
            return;
        case 5:
            StartLastLesson();
            return;
        default:
            return;
    }
}

void GameScene::StartMoveLesson() {
    const DesignSize frame = DesignSize::Current();
    Character* hero = Heroes.empty() ? nullptr : Heroes.front();
    if (TutorialBg != nullptr) return;
    BuildTutorialOverlay();
    CreateTipsControl();
    if (hero != nullptr) {
        hero->setheroActionState(HeroStateBusy);
        hero->runWithDirection(GetRunPointHero(0, false), 0.0f);
        const std::pair<engine::Node*, engine::Vec2> pieces[] = {
            {hero->SpriteAvatar, GetLocalIconMove(0, false)},
            {hero->SpriteEmptyHp, GetLocalProgressMove(0, false)},
            {hero->BarLostHp, GetLocalProgressMove(0, false)},
            {hero->BarHp, GetLocalProgressMove(0, false)},
            {hero->SpriteEmptyKi, GetLocalKiProgressMove(0, false)},
            {hero->BarLostKi, GetLocalKiProgressMove(0, false)},
            {hero->BarKi, GetLocalKiProgressMove(0, false)},
            {hero->LbHp, GetLocalLabelMove(0, false)},
            {hero->SpriteComboBar, GetLocalComboProgMove(0, false)},
            {hero->BarCombo, GetLocalComboProgMove(0, false)},
        };
        for (const auto& [piece, point] : pieces) {
            if (piece != nullptr) piece->runAction(engine::MoveTo::create(0.8f, point));
        }
        hero->SetAllOrder(TutorialDepth(At(0, kHeroDepthDy).y, frame.visible.height));
    }
    DimIn();
    RunScript(TutorialBg,
              {{0.2f, [this] { ShowHint("Wellcome Game Tutorial.", 1.1f); }},
               {2.2f, [this] { ClearHint(); }},
               {2.4f,
                [this] {
                    ShowHint("First,How To Move Hero?", 1.2f);
                    ShowSkipButton();
                }},
               {4.4f, [this] { ShowTipsControl(true, false); }},
               {8.9f,
                [this] {
                    ShowTipsControl(false, false);
                    ClearHint();
                }},
               {9.1f,
                [this] {
                    const DesignSize now = DesignSize::Current();
                    ShowHint("Now You Try To Move Hero!", 1.35f);
                    Gate.EndScript();
                    GamePad->runAction(now.ScaleTo(0.2f, 0.7f));
                    PadButton->runAction(now.ScaleTo(0.2f, 1.0f));
                    BgBlackSkill->runAction(engine::FadeOut::create(0.2f));
                }}},
              frame.ScaleTo(0.2f, 1.0f, 1.4f));
}

void GameScene::StartAttackLesson() {
    const DesignSize frame = DesignSize::Current();
    Character* hero = Heroes.empty() ? nullptr : Heroes.front();
    if (hero != nullptr && hero->getHuongHero() < 0) {
        hero->setHuongHero(1);
        FlipXHero(hero);
    }
    ResetTutorialHero(false);
    ResetMovePad();
    GamePad->runAction(frame.ScaleTo(0.2f, 0.7f));
    PadButton->runAction(frame.ScaleTo(0.2f, 1.0f));
    DimIn();
    RunScript(BgBlackSkill, {{0.4f, [this] { ClearHint(); }},
                             {0.6f, [this] { ShowHint("And How To Attack Enemy?", 1.1f); }},
                             {2.6f, [this] { FirstEnemyEnters(); }},
                             {3.8f,
                              [this] {
                                  BtAttack->runAction(DesignSize::Current().ScaleTo(0.2f, 1.0f));
                                  ShowTipsControl(false, true);
                              }},
                             {8.3f,
                              [this] {
                                  ShowTipsControl(false, false);
                                  ClearHint();
                              }},
                             {8.5f, [this] {
                                  ShowSkipButton();
                                  ShowHint("Now You Try To Attack Enemy!", 1.35f);
                                  Gate.EndScript();
                                  BgBlackSkill->runAction(engine::FadeOut::create(0.2f));
                                  BtAttack->runAction(DesignSize::Current().ScaleTo(0.2f, 1.0f));
                              }}});
}

void GameScene::StartComboLesson() {
    ResetHitCounter(kComboLessonMarks);
    ShowComboBt(false, 0.0f);
    ResetTutorialHero(true);
    DimIn();
    RunScript(BgBlackSkill, {{0.4f, [this] { ClearHint(); }},
                             {0.6f,
                              [this] {
                                  ShowHint("Now,How To Use Combo Attack?", 1.2f);
                                  ShowSkipButton();
                              }},
                             {3.6f, [this] { ClearHint(); }},
                             {3.8f, [this] { ShowHint("Tap Twice To See Combo Button.", 1.35f); }},
                             {6.3f, [this] { TutorialButton->runAction(engine::FadeIn::create(0.5f)); }},
                             {6.8f, [this] { ClearHint(); }},
                             {7.0f, [this] { ShowHint("Now, You Try To Use Combo Attack.", 1.35f); }},
                             {9.5f, [this] {
                                  TutorialButton->runAction(engine::FadeOut::create(0.5f));
                                  BgBlackSkill->runAction(engine::FadeOut::create(0.1f));
                                  Gate.EndScript();
                              }}});
}

void GameScene::StartKiLesson() {
    ResetHitCounter(kKiLessonMarks);
    ShowComboBt(false, 0.0f);
    ResetTutorialHero(false);
    DimIn();
    RunScript(BgBlackSkill, {{0.4f, [this] { ClearHint(); }},
                             {0.6f,
                              [this] {
                                  ShowHint("Now,How To Use Skill Attack?", 1.2f);
                                  ShowSkipButton();
                              }},
                             {3.1f, [this] { ClearHint(); }},
                             {3.3f, [this] { ShowHint("First,You Need Up 100% Ki Bar.", 1.35f); }},
                             {5.8f, [this] { ClearHint(); }},
                             {6.0f, [this] { ShowHint("Tap And Hold Ki Button To Get More Ki.", 1.35f); }},
                             {8.5f,
                              [this] {
                                  BtKi->runAction(engine::Sequence::create(
                                      DesignSize::Current().ScaleTo(0.2f, 1.0f), engine::Show::create()));
                                  TipHand1->setPosition(At(kKiHandDx, kKiHandDy));
                                  TipHand1->runAction(HandBlinks());
                              }},
                             {12.0f, [this] { ClearHint(); }},
                             {12.2f, [this] { ShowHint("Now, You Try To Boot Ki.", 1.15f); }},
                             {14.7f, [this] {
                                  BgBlackSkill->runAction(engine::FadeOut::create(0.1f));
                                  Gate.EndScript();
                              }}});
}

void GameScene::StartSkillLesson() {
    ShowComboBt(false, 0.0f);
    ResetTutorialHero(false);
    BtKi->setVisible(false);
    DimIn();
    RunScript(BgBlackSkill, {{0.4f, [this] { ClearHint(); }},
                             {0.6f, [this] { ShowHint("Now,Try To Use Skill Attack.", 1.2f); }},
                             {3.1f, [this] { ClearHint(); }},
                             {3.3f, [this] { ShowHint("Tap Skill Button When It Show.", 1.35f); }},
                             {5.8f,
                              [this] {
                                  TutorialButton->setTexture("S.png");
                                  SetDesignScale(TutorialButton, 1.0f);
                                  TutorialButton->setPosition(At(kTaughtSkillDx, kTaughtSkillDy));
                                  TutorialButton->runAction(engine::FadeIn::create(0.2f));
                                  TipHand2->setPosition(At(kSkillHandDx, kSkillHandDy));
                                  TipHand2->runAction(HandBlinks());
                              }},
                             {9.3f, [this] { ClearHint(); }},
                             {9.5f, [this] { ShowHint("Now, You Try To Use Skill.", 1.15f); }},
                             {12.0f, [this] {
                                  TutorialButton->runAction(engine::FadeOut::create(0.5f));
                                  BgBlackSkill->runAction(engine::FadeOut::create(0.2f));
                                  Gate.EndScript();
                                  BtSkill->runAction(engine::Sequence::create(
                                      engine::DelayTime::create(0.1f),
                                      engine::FadeTo::create(0.1f, static_cast<uint8_t>(ButtonOpacity)),
                                      engine::Show::create()));
                              }}});
}

void GameScene::StartLastLesson() {
    ResetTutorialHero(false);
    DimIn();
    RunScript(BgBlackSkill, {{0.4f, [this] { ClearHint(); }},
                             {0.6f, [this] { ShowHint("Now,You Already To Begin Battle.", 1.2f); }},
                             {3.1f, [this] { ClearHint(); }},
                             {3.3f, [this] { ShowHint("Thanks, Hope You Enjoy This Game!", 1.35f); }},
                             {5.8f, [this] { BgBlackSkill->runAction(engine::FadeOut::create(0.3f)); }},
                             {6.1f,
                              [this] {
                                  TutorialBg->runAction(engine::FadeOut::create(0.3f));
                                  LbTutorial->stopAllActions();
                                  LbTutorial->removeAllChildren();
                                  LbTutorial->setString("");
                                  LbTutorial->runAction(engine::FadeOut::create(0.3f));
                                  Holds.Own(BtSkip, false);
                                  BtSkip->runAction(engine::FadeOut::create(0.3f));
                                  BgBlackSkill->setVisible(false);
                                  TutorialStep = kLessonsOver;
                                  // Not stored: the lesson comes again next battle, and the player is told.
                                  if (!SaveTutorialDone()) ShowNotSaved(kNotSavedShown);
                              }},
                             {6.6f,
                              [this] {
                                  OtherEnemiesEnter();
                                  RunStartGame(0.0f);
                              }},
                             {8.9f, [this] { HandControlBack(); }}});
}

// ---------------------------------------------------------------------------
// Lesson timer and skip

void GameScene::TickTutorialTimer(float dt) {
    const TimerTick tick = TickLessonTimer(TutorialStep, TutorialTime, dt, IsPauseGame(), IsNextRound());
    TutorialTime = tick.timer;
    // Outside the lessons the timer only runs out: play is not held.
    if (!tick.fired || tick.lesson < 0) return;
    Gate.BeginScript();
    TutorialStep = tick.step;
    StartTutorial(tick.lesson);
}

void GameScene::SkipClick() {
    if (BtSkip == nullptr) return;
    Holds.Own(BtSkip, false);
    TutorialTime = 0.0f;
    if (IsMusic) engine::Audio::getInstance().playEffect("BtClick.mp3");
    const SkipJump jump = SkipFrom(TutorialStep);
    switch (jump.cleanUp) {
        case SkipCleanUp::MoveLesson:
            Gate.BeginScript();
            BgBlackSkill->stopAllActions();
            TutorialBg->stopAllActions();
            LbTutorial->stopAllActions();
            ShowTipsControl(false, false);
            break;
        case SkipCleanUp::Common:
        case SkipCleanUp::CommonCombo:
            Gate.BeginScript();
            BgBlackSkill->stopAllActions();
            LbTutorial->stopAllActions();
            ResetTutorialHero(false);
            ResetHitCounter(kComboLessonMarks);
            ShowComboBt(false, 0.0f);
            ShowTipsControl(false, false);
            if (jump.cleanUp == SkipCleanUp::CommonCombo) TutorialButton->runAction(engine::FadeOut::create(0.1f));
            break;
        case SkipCleanUp::None:
            break;
    }
    if (jump.lesson >= 0) {
        TutorialStep = jump.step;
        StartTutorial(jump.lesson);
    }
    BtSkip->setVisible(false);
    BtSkip->setOpacity(0);
}
