/*
 * Runs a timed loading screen without player input. init copies the settings, builds the frame and
 * the panel of one tip while they are still unseen, then queues the later steps as actions on the
 * layer. Those actions show and hide the tip, run the bar in two halves and end in HandOver, which
 * opens the next screen. The schedule and HandOver both ask HandOverFor, so they agree only while
 * IsEndGame and ModeGame stay unchanged after init.
 */
#include "battle/DDirect.h"

#include "battle/DDirectNodes.h"
#include "battle/DDirectStore.h"
#include "common/AdmobHelper.h"
#include "common/BannerAd.h"
#include "common/DesignSize.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {
constexpr char kLogTag[] = "DDirect";
}  // namespace

engine::Scene* DDirect::createScene(bool endgame) {
    return CreateScreenScene<DDirect>(endgame);
}

DDirect* DDirect::create(bool endgame) {
    // With nothrow a failed allocation gives nullptr instead of an exception, which is what the
    // next check relies on.
    auto* screen = new (std::nothrow) DDirect();
    if (screen == nullptr) return nullptr;
    // Must come before init: set later, it would still be false there, and the music would be
    // stopped even after a battle.
    screen->IsEndGame = endgame;
    return engine::detail::finishCreate(screen, screen->init());
}

DDirect::~DDirect() = default;

void DDirect::onEnter() {
    engine::Layer::onEnter();
}

void DDirect::onExit() {
    // The children go first, so their hold on frames and textures is dropped before the caches are
    // emptied. The node fields keep their old addresses, so nothing may use them after this point.
    removeAllChildren();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::Director::getInstance()->purgeCachedData();
    engine::Layer::onExit();
}

bool DDirect::init() {
    if (!engine::Layer::init()) return false;
    const DDirectSettings settings = LoadDDirectSettings();
    TutorialStep = settings.TutorialStep;
    ClickAdv = settings.ClickAdv;
    Hero = LoadDDirectHero(settings.LastHero).hero;
    ModeGame = settings.ModeGame;
    IsMusic = settings.IsMusic;

    // The order matters: the tip text goes into LbTips and LbTipsNote, and ShowTips animates
    // BgTips, LbTips and BgScene, all null until BuildFrame has run. Hero, ModeGame and
    // TutorialStep must already be loaded for the choice of tip.
    BuildFrame();
    ChooseAndBuildTip();
    ShowTips(true);
    // After a battle the music is left as it is here; HandOver starts the looped track if IsMusic
    // is set.
    if (!IsEndGame) engine::Audio::getInstance().stopBackgroundMusic();
    ScheduleTimeLine();
    CheckBannerAd(ReadTutorialNow(), ClickAdv);
    return true;
}

void DDirect::BuildFrame() {
    // Starts transparent at ten times its size; ShowTips shrinks it to scale 1 during the first
    // second.
    BgScene = AddTipSprite(this, "BgSceen.png", 667, 684, 10, 10, 0, 1);
    BgTips = AddTipSprite(this, "BgBlack.png", 667, 699, 1, 1.5f, 0, 1);
    LbTips = AddTipLabel(this, "fonts/GoldFont.fnt", "Tips", 667, 699, 0.75f, 0.8f, 0, 1);
    // The placeholder text is replaced only if the tip has a note. Otherwise it stays in the label
    // unseen, because nothing raises the opacity from 0.
    LbTipsNote = AddTipLabel(this, "fonts/WhiteFont.fnt", "Tips", 667, 604, 0.8f, 0.8f, 0, 1);

    // Unlike the tip nodes, the bar is opaque from the start and hidden by its visible flag, so
    // BarStep1 needs no fade to show it.
    LoadingBar = AddTipBar(this, "HpBar.png", 667, 134, 2, 1.5f, 0, 255, 0);
    LoadingBar->setVisible(false);

    LbLoading = AddTipLabel(this, "fonts/GreenFont.fnt", "Loading...", 447, 194, 1, 1, 255, 2);
    LbLoading->setVisible(false);
}

void DDirect::ChooseAndBuildTip() {
    const TipTable table = TipTableFor(Hero.HeroLv, ModeGame);
    // The draw is made even where TipNumber then replaces it: at the tutorial's battle step with
    // the short or team table, a draw of 0 still ends as tip 3.
    const int drawn = engine::random(0, TipDrawMax(table));
    ChosenTip = TipOf(table, TipNumber(table, drawn, TutorialStep), ModeGame);
    LbTips->setString(ChosenTip.Text);
    if (!ChosenTip.Note.empty()) LbTipsNote->setString(ChosenTip.Note);

    switch (ChosenTip.Panel) {
        case TipPanel::None:
            // This also skips the note's fade below, so a note appears only together with a panel,
            // whose PanelSeconds times both.
            return;
        case TipPanel::Combo:
            CreateTipsCombo();
            break;
        case TipPanel::Control:
            CreateTipsControl();
            break;
        case TipPanel::Transform:
            CreateTipsTransform();
            break;
        case TipPanel::DefSkill:
            CreateTipsDefSkill();
            break;
    }
    const TipPanel panel = ChosenTip.Panel;
    // With PanelSeconds at 5, the panel is shown at 0.5 s and hidden at 5.5 s.
    runAction(engine::Sequence::create(engine::DelayTime::create(kPanelShowAt),
                                       engine::CallFunc::create([this, panel] { ShowPanel(panel, true); }),
                                       engine::DelayTime::create(ChosenTip.PanelSeconds),
                                       engine::CallFunc::create([this, panel] { ShowPanel(panel, false); })));
    // The note's 0.1 s fade-in comes before its wait, so it leaves slightly after the panel: with
    // PanelSeconds at 5 it begins to fade at 5.6 s and is gone at 6.1 s.
    if (!ChosenTip.Note.empty()) {
        LbTipsNote->runAction(
            engine::Sequence::create(engine::DelayTime::create(kPanelShowAt), engine::FadeTo::create(0.1f, 255),
                                     engine::DelayTime::create(ChosenTip.PanelSeconds), engine::FadeOut::create(0.5f)));
    }
}

void DDirect::ShowPanel(TipPanel panel, bool show) {
    switch (panel) {
        case TipPanel::None:
            break;
        case TipPanel::Combo:
            ShowTipsCombo(show);
            break;
        case TipPanel::Control:
            ShowTipsControl(show);
            break;
        case TipPanel::Transform:
            ShowTipsTransform(show);
            break;
        case TipPanel::DefSkill:
            ShowTipsDefSkill(show);
            break;
    }
}

void DDirect::ShowTips(bool show) {
    const DesignSize frame = DesignSize::Current();
    if (show) {
        BgTips->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeTo::create(0.1f, 200)));
        LbTips->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeTo::create(0.1f, 255)));
        BgScene->runAction(engine::Spawn::create(engine::FadeTo::create(1.0f, 150), frame.ScaleTo(1.0f, 1, 1),
                                                 engine::MoveTo::create(1.0f, frame.Point(667, 384))));
    } else {
        // Band and text are gone after 0.5 s, the background after 1 s. That is exactly the gap
        // between kTipsHideAt and kHandOverAt, so a longer fade here would be cut off by the
        // change of screen.
        BgTips->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeOut::create(0.3f)));
        LbTips->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeOut::create(0.3f)));
        BgScene->runAction(engine::Spawn::create(engine::FadeOut::create(1.0f), frame.ScaleTo(1.0f, 10, 10),
                                                 engine::MoveTo::create(1.0f, frame.Point(667, 684))));
    }
}

void DDirect::ScheduleTimeLine() {
    auto call = [this](void (DDirect::*step)()) { return engine::CallFunc::create([this, step] { (this->*step)(); }); };
    auto hideTips = engine::CallFunc::create([this] { ShowTips(false); });
    if (HandOverFor(IsEndGame, ModeGame) == DDirectExit::Home) {
        // Nothing to load: the tip runs its course and the player goes home.
        engine::platformLog(engine::LogLevel::Error, kLogTag, "no battle mode stored (%d): back to the home menu",
                            ModeGame);
        runAction(engine::Sequence::create(engine::DelayTime::create(kTipsHideAt), hideTips,
                                           engine::DelayTime::create(kHandOverAt - kTipsHideAt),
                                           call(&DDirect::HandOver)));
        return;
    }
    // Each delay counts from the step before it, hence the subtractions: waits of 0.5, 4.5, 2.5
    // and 1 s put the steps at 0.5, 5, 7.5 and 8.5 s. The constants must keep rising, or a wait
    // would turn negative.
    runAction(engine::Sequence::create(engine::DelayTime::create(kBarStep1At), call(&DDirect::BarStep1),
                                       engine::DelayTime::create(kBarStep2At - kBarStep1At), call(&DDirect::BarStep2),
                                       engine::DelayTime::create(kTipsHideAt - kBarStep2At), hideTips,
                                       engine::DelayTime::create(kHandOverAt - kTipsHideAt), call(&DDirect::HandOver)));
}

void DDirect::BarStep1() {
    LoadingBar->setVisible(true);
    LbLoading->setVisible(true);
    // The bar follows the clock, not real loading: it reaches 50 at 1.5 s and rests there until
    // BarStep2 starts at 5 s.
    LoadingBar->runAction(engine::ProgressFromTo::create(1.0f, 0, 50));
    LbLoading->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.3f), engine::FadeIn::create(0.2f))));
}

void DDirect::BarStep2() {
    // The start value must equal the end value of BarStep1, or the bar would jump.
    LoadingBar->runAction(engine::ProgressFromTo::create(1.0f, 50, 100));
}

void DDirect::HandOver() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    switch (HandOverFor(IsEndGame, ModeGame)) {
        case DDirectExit::ResultScreen:
            if (IsMusic) engine::Audio::getInstance().playBackgroundMusic("BgSound.mp3", true);
            frames.removeUnusedSpriteFrames();
            LeaveOnce(Leaving, Screen::Result);
            return;
        case DDirectExit::Battle:
            frames.removeUnusedSpriteFrames();
            AdmobHelper::hideBannerBotAd();
            LeaveOnce(Leaving, Screen::Battle);
            return;
        case DDirectExit::TeamBattle:
            frames.removeUnusedSpriteFrames();
            AdmobHelper::hideBannerBotAd();
            // ReadShowAdNow is called only when IsAdShowing returns false, because the condition
            // stops at the first false part.
            if (!AdmobHelper::IsAdShowing() && ReadShowAdNow()) AdmobHelper::showBannerTopAd();
            LeaveOnce(Leaving, Screen::TeamBattle);
            return;
        case DDirectExit::Home:
            LeaveOnce(Leaving, Screen::Home);
            return;
    }
}
