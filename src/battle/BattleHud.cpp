/*
 * Creates the battle screen's buttons, bars, labels and special-attack backdrops, and later shows,
 * fades and animates some of them. The three Build methods fill nodes_; ShowNameSkill and
 * ShowEffectSkill then use those nodes without null checks, so the building must come first.
 * BuildControls must also run before BuildReadouts, because the hero-change button goes into the
 * menu that BuildControls creates. Two more values outlive the build: wideStage_ tells
 * ShowEffectSkill whether the extra backdrop and strips exist, and buttonOpacity_ holds the
 * resting opacity that SeeThroughButtons last chose.
 */
#include "battle/BattleHud.h"

#include <string>

#include "battle/BattleLayout.h"
#include "battle/BattleModes.h"
#include "battle/FlowActions.h"
#include "common/ButtonHolds.h"
#include "common/DesignNodes.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

using namespace battle;
using battle::flow::ShowLater;
using design_nodes::ScaleToDesign;

namespace {

// The HUD's layer on the screen. The pad's knob and the hero marker sit one step lower, so they
// are drawn beneath whatever overlaps them at kHudZ.
constexpr int kHudZ = 9999;
constexpr int kUnderHudZ = 9998;

// A node's starting look. The scales are design scales that Apply converts for the current visible
// area, and the defaults give a full-size, visible, opaque node.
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

// The anchor decides which way a label grows when its text gets longer: {1.0, 0.5} pins the right
// edge, {0.0, 0.5} the left, and the default keeps it centred.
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
    // A change rate of 0 along x keeps the full width at every percentage, so only the height
    // follows the value.
    bar->setBarChangeRate(engine::Vec2(0.0f, 1.0f));
    bar->setPercentage(percentage);
    Apply(bar, at, look);
    return bar;
}

// The cast drops any fraction and needs a value that fits 0 to 255, since converting a float
// outside that range is undefined. The resting opacities, 100 and 255, both fit.
uint8_t Opacity(float value) {
    return static_cast<uint8_t>(value);
}

}  // namespace

// Needs MenuGame to exist already. The lambda keeps its own copy of the handler, so the caller's
// BattleHudHandlers need not outlive the build. `shown` goes both to the node and to `holds`, so
// the two start out agreeing, and `z` orders the button only among the menu's children.
engine::MenuItemImage* BattleHud::AddButton(ButtonHolds& holds, const char* picture,
                                            const std::function<void()>& handler, const engine::Vec2& at, float scale,
                                            bool shown, uint8_t opacity, int z) {
    auto* button = engine::MenuItemImage::create(picture, picture, picture, [handler](engine::Ref*) { handler(); });
    Apply(button, at, {scale, scale, shown, opacity});
    holds.Own(button, shown);
    nodes_.MenuGame->addChild(button, z);
    return button;
}

void BattleHud::BuildStageEffects(engine::Node* screen, engine::Layer* world, bool wideStage) {
    BattleHudNodes& n = nodes_;
    // Kept for ShowEffectSkill, which touches SpecialBg2, SpecEffect3 and SpecEffect4 only when
    // this is set; on a narrow stage they stay null.
    wideStage_ = wideStage;
    const DesignSize frame = DesignSize::Current();
    const float bandY = At(0, -230).y;
    // Visible from the start but with no height, so nothing is seen until ShowEffectSkill scales
    // it open.
    n.SpecialBg1 = MakeSprite("specialBg.png", {world->getPositionX() + frame.ScaleX(655.0f), bandY}, {1.1f, 0.0f});
    world->addChild(n.SpecialBg1);
    if (wideStage) {
        // The negative x scale mirrors the picture, so the second backdrop is the first one's
        // reflection, 1280 design units further right.
        n.SpecialBg2 = MakeSprite("specialBg.png", {n.SpecialBg1->getPositionX() + frame.ScaleX(1280.0f), bandY},
                                  {-1.1f, 0.0f, false});
        world->addChild(n.SpecialBg2);
    }
    const Look strip{1.0f, 0.5f, false};
    n.SpecEffect1 = MakeSprite("BgSpecEffect.png", At(0, -200), strip);
    n.SpecEffect2 = MakeSprite("BgSpecEffect.png", At(1456, -200), strip);
    world->addChild(n.SpecEffect1);
    world->addChild(n.SpecEffect2);
    if (wideStage) {
        const float stripY = At(0, -200).y;
        // Each further strip is placed from the one before it, which continues the spacing of the
        // first two: the four stand 0, 1456, 2912 and 4368 design units right of the visible
        // centre.
        n.SpecEffect3 =
            MakeSprite("BgSpecEffect.png", {n.SpecEffect2->getPositionX() + frame.ScaleX(1456.0f), stripY}, strip);
        n.SpecEffect4 =
            MakeSprite("BgSpecEffect.png", {n.SpecEffect3->getPositionX() + frame.ScaleX(1456.0f), stripY}, strip);
        world->addChild(n.SpecEffect3);
        world->addChild(n.SpecEffect4);
    }

    // Screen overlays and start banners.
    n.BgBlackSkill = MakeSprite("BgBlack.png", At(0, 0), {1.0f, 20.0f, false, 100});
    screen->addChild(n.BgBlackSkill);
    n.ImgBattle = MakeSprite("Battle.png", At(0, -80), {20.0f, 20.0f, true, 0});
    screen->addChild(n.ImgBattle, kHudZ);
    n.ImgGoes = MakeSprite("Goes.png", At(577, 110), {1.0f, 1.0f, false, 0});
    screen->addChild(n.ImgGoes, kHudZ);
}

// The combo buttons share one spot; so do the guard button, the skill button
// and the three skill buttons with their covers.
void BattleHud::BuildControls(engine::Node* screen, ButtonHolds& holds, const BattleHudHandlers& handlers) {
    BattleHudNodes& n = nodes_;
    // Created before any button, since AddButton puts each one into this menu. With the menu at
    // the origin, the positions At gives serve the buttons and the plain sprites on the screen
    // alike.
    n.MenuGame = engine::Menu::create();
    n.MenuGame->setPosition(0.0f, 0.0f);
    screen->addChild(n.MenuGame, kHudZ);

    // The game pad: the knob under the ring until a touch lifts it.
    n.GamePad = MakeSprite("GamePad.png", At(-420, -180), {0.0f, 0.0f, true, 150});
    screen->addChild(n.GamePad, kHudZ);
    n.PadButton = MakeSprite("GamePadBt.png", At(-420, -180), {0.0f, 0.0f, true, 150});
    screen->addChild(n.PadButton, kUnderHudZ);

    // Read once, at build time: a later change of buttonOpacity_ reaches a button only through
    // SeeThroughButtons or through whoever shows it.
    const uint8_t resting = Opacity(buttonOpacity_);
    n.BtAttack = AddButton(holds, "F.png", handlers.attack, At(550, -260), 0.0f, true, resting);
    // These four are both hidden and fully transparent, so bringing one into play takes two
    // changes, its visibility and its opacity. The same holds for the transformation, guard and
    // skill buttons below.
    n.BtComboSpec = AddButton(holds, "C.png", handlers.comboSpec, At(370, -290), 1.0f, false, 0);
    n.BtCombo1 = AddButton(holds, "Combo1Bt.png", handlers.combo1, At(370, -290), 1.0f, false, 0);
    n.BtCombo2 = AddButton(holds, "Combo2Bt.png", handlers.combo2, At(370, -290), 1.0f, false, 0);
    n.BtCombo3 = AddButton(holds, "Combo3Bt.png", handlers.combo3, At(370, -290), 1.0f, false, 0);
    n.BtKi = MakeSprite("E.png", At(570, -80), {0.0f, 0.0f, false, resting});
    screen->addChild(n.BtKi, kHudZ);
    n.KiCoolDown = MakeSprite("CoolDownBt.png", At(570, -80), {0.9f, 0.9f, true, 0});
    screen->addChild(n.KiCoolDown, kHudZ);
    n.BtHighTrans = AddButton(holds, "Trans5.png", handlers.highTrans, At(570, -70), 1.0f, false, 0);
    n.BtLowTrans = AddButton(holds, "Trans1.png", handlers.lowTrans, At(570, -70), 1.0f, false, 0);
    n.BtDef = AddButton(holds, "DefBt.png", handlers.def, At(410, -130), 1.0f, false, 0);
    n.BtSkill = MakeSprite("S.png", At(410, -130), {1.0f, 1.0f, false, 0});
    screen->addChild(n.BtSkill, kHudZ);
    // The higher z lifts the three skill buttons over the guard button, which shares their spot in
    // the menu at z 0. C is added first and A last, so A lies on top while they are stacked.
    n.BtSkillC = AddButton(holds, "Spec3.png", handlers.skillC, At(410, -130), 1.0f, false, 0, kHudZ);
    n.BtSkillB = AddButton(holds, "Spec2.png", handlers.skillB, At(410, -130), 1.0f, false, 0, kHudZ);
    n.BtSkillA = AddButton(holds, "Spec1.png", handlers.skillA, At(410, -130), 1.0f, false, 0, kHudZ);
    // The covers shrink from the top edge.
    const Look cover{1.0f, 1.0f, false};
    n.SkillBCool = MakeVerticalBar("Spec2Cool.png", {0.0f, 1.0f}, 100.0f, At(410, -130), cover);
    screen->addChild(n.SkillBCool, kHudZ);
    n.SkillCCool = MakeVerticalBar("Spec3Cool.png", {0.0f, 1.0f}, 100.0f, At(410, -130), cover);
    screen->addChild(n.SkillCCool, kHudZ);
}

// Runs after BuildControls, because the mode's nodes may include a menu button. The mode's nodes
// are added before the combo feedback, so at the same z the feedback is drawn over them.
void BattleHud::BuildReadouts(engine::Node* screen, int mode, int clockCount, ButtonHolds& holds,
                              const BattleHudHandlers& handlers) {
    BattleHudNodes& n = nodes_;
    // The combo-chain indicator: five strikes and the finisher.
    n.ActionBar.clear();
    for (float dx : {-400.0f, -330.0f, -260.0f, -190.0f, -120.0f, -50.0f}) {
        // The exact float comparison holds because dx is a copy of the very literal in the list.
        // The marks stand 70 units apart, and the last one, at -50, gets the finisher's picture.
        engine::Sprite* mark = MakeSprite(dx == -50.0f ? "C.png" : "F.png", At(dx, 195), {0.37f, 0.37f, false});
        screen->addChild(mark, kHudZ);
        n.ActionBar.push_back(mark);
    }

    BuildModeNodes(screen, mode, clockCount, holds, handlers);

    // Combo feedback: the skill-name banner and the hit counter, whose number
    // grows left of x -530 and its caption right of it.
    n.SkillNameBar = MakeVerticalBar("BgSkill.png", {0.0f, 0.0f}, 0.0f, At(0, 150), {1.0f, 1.0f, true, 0});
    screen->addChild(n.SkillNameBar, kHudZ);
    n.LbNameSkill = MakeLabel("fonts/ComboFont.fnt", "COMBO", At(0, -90), {20.0f, 20.0f, true, 0});
    screen->addChild(n.LbNameSkill, kHudZ);
    n.ComboTimeBar = MakeVerticalBar("BgHitCombo.png", {0.0f, 0.0f}, 0.0f, At(-510, 102), {1.05f, 1.0f, true, 0});
    screen->addChild(n.ComboTimeBar, kHudZ);
    n.LbHitCount = MakeLabel("fonts/RedFont.fnt", "1", At(-530, 115), {1.1f, 0.0f, true, 0}, {1.0f, 0.5f});
    screen->addChild(n.LbHitCount, kHudZ);
    n.LbHits = MakeLabel("fonts/RedFont.fnt", "Hits", At(-530, 112), {1.1f, 0.0f, true, 0}, {0.0f, 0.5f});
    screen->addChild(n.LbHits, kHudZ);
}

// The tests are independent of each other, so a mode gets the nodes of every group it belongs to.
// The nodes of the other groups stay null, and code that uses them must test the mode or the
// pointer first.
void BattleHud::BuildModeNodes(engine::Node* screen, int mode, int clockCount, ButtonHolds& holds,
                               const BattleHudHandlers& handlers) {
    BattleHudNodes& n = nodes_;
    if (ClockOf(mode) != BattleClock::None) {
        n.LbTime = MakeLabel("fonts/HitText.fnt", std::to_string(clockCount), At(0, 200), {2.3f, 2.0f, true, 0});
        screen->addChild(n.LbTime, kHudZ);
    }
    if (IsSurvivalMode(mode)) {
        const Look hidden{1.0f, 1.0f, false, 0};
        n.BgRound = MakeSprite("BgRound.png", At(0, 0), {1.0f, 0.0f, false, 0});
        n.LbRound = MakeLabel("fonts/GoldFont.fnt", "Round 1", At(0, 0), {20.0f, 20.0f, false, 0});
        n.LbExpScore = MakeLabel("fonts/ComboFont.fnt", "Exp Score", At(500, 330), {0.7f, 0.7f, false, 0});
        n.LbExpValue = MakeLabel("fonts/PinkFont.fnt", "0", At(500, 260), hidden);
        n.LbEnemy = MakeLabel("fonts/ComboFont.fnt", "Enemy", At(230, 330), {0.7f, 0.7f, false, 0});
        n.LbEnemyCount = MakeLabel("fonts/HitText.fnt", "0", At(230, 260), hidden);
        // The casts give the list a single element type, as its pointers are to different classes.
        // The order matters too: BgRound is added first, so the round's text is drawn over it.
        for (engine::Node* node : {static_cast<engine::Node*>(n.BgRound), static_cast<engine::Node*>(n.LbRound),
                                   static_cast<engine::Node*>(n.LbExpScore), static_cast<engine::Node*>(n.LbExpValue),
                                   static_cast<engine::Node*>(n.LbEnemy), static_cast<engine::Node*>(n.LbEnemyCount)}) {
            screen->addChild(node, kHudZ);
        }
    }
    if (IsArenaMode(mode)) {
        n.LbScore = MakeLabel("fonts/GoldFont.fnt", "100", At(550, 113), {1.0f, 1.0f, true, 0}, {1.0f, 0.5f});
        screen->addChild(n.LbScore, kHudZ);
        n.ScoreBar = MakeSprite("StarBar.png", At(580, 115), {1.1f, 1.1f, true, 0});
        screen->addChild(n.ScoreBar, kHudZ);
    }
    if (IsTwoHeroMode(mode)) {
        // Opaque from the start, unlike the other hidden buttons, so making it visible is enough
        // to show it. SeeThroughButtons leaves it out.
        n.BtChange = AddButton(holds, "ChangeBt.png", handlers.change, At(550, 300), 1.0f, false, 255);
    }
    if (HasHeroMarker(mode)) {
        n.LbPlayer = MakeLabel("fonts/ComboFont.fnt", "1P", At(0, 0), {0.6f, 0.65f, false});
        screen->addChild(n.LbPlayer, kUnderHudZ);
        // The blink repeats every 0.4 s and keeps rewriting the opacity, so the marker has to be
        // hidden through its visibility; an opacity set from outside would not last.
        n.LbPlayer->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeIn::create(0.25f), engine::FadeOut::create(0.15f))));
    }
}

// The new resting opacity is stored even when no button is showing, so that one shown later can
// take it from ButtonOpacity. Hidden buttons are skipped and keep the opacity they have, and the
// null test lets this run before the controls are built.
void BattleHud::SeeThroughButtons(bool heroNearby) {
    buttonOpacity_ = heroNearby ? 100.0f : 255.0f;
    const uint8_t opacity = Opacity(buttonOpacity_);
    const BattleHudNodes& n = nodes_;
    for (engine::Node* button : {static_cast<engine::Node*>(n.BtAttack), static_cast<engine::Node*>(n.BtKi),
                                 static_cast<engine::Node*>(n.BtSkill), static_cast<engine::Node*>(n.BtSkillA),
                                 static_cast<engine::Node*>(n.BtSkillB), static_cast<engine::Node*>(n.BtSkillC),
                                 static_cast<engine::Node*>(n.BtCombo1), static_cast<engine::Node*>(n.BtCombo2),
                                 static_cast<engine::Node*>(n.BtCombo3), static_cast<engine::Node*>(n.BtComboSpec)}) {
        if (button != nullptr && button->isVisible()) button->setOpacity(opacity);
    }
}

void BattleHud::ClearActionBar() {
    std::vector<engine::Sprite*>& marks = nodes_.ActionBar;
    // Before BuildReadouts there are no marks, and marks[0] below would read past the end of the
    // list.
    if (marks.empty()) return;
    // Stopped before the marks are hidden, so that an action still running on the first mark
    // cannot bring it back.
    marks[0]->stopAllActions();
    for (engine::Sprite* mark : marks) mark->setVisible(false);
    // The first three marks keep their picture and scale; marks 3 to 5 are set back to the
    // strike's picture at the 0.37 scale they were built with.
    for (size_t i = 3; i < marks.size(); ++i) {
        marks[i]->setTexture("F.png");
        SetDesignScale(marks[i], 0.37f);
    }
}

void BattleHud::ShowNameSkill(bool show) {
    engine::Label* name = nodes_.LbNameSkill;
    engine::ProgressTimer* bar = nodes_.SkillNameBar;
    // Whichever animation the name was playing ends here, so that growing in and shrinking away do
    // not pull at the same scale and opacity.
    name->stopAllActions();
    if (show) {
        name->setVisible(true);
        // The spawn lasts as long as its longest part, the 0.5 s fade, though the name is in place
        // after 0.2 s. Then come a short wait, a quick pulse to 1.3 and back, and a slow settling
        // to 1.0, about 1.65 s in all.
        name->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeTo::create(0.5f, 200), ScaleToDesign(0.2f, 1.1f, 1.1f),
                                  engine::MoveTo::create(0.2f, At(0, 120))),
            engine::DelayTime::create(0.05f), ScaleToDesign(0.05f, 1.3f, 1.3f), ScaleToDesign(0.05f, 1.1f, 1.1f),
            ScaleToDesign(1.0f, 1.0f, 1.0f)));
        // The bar waits 0.4 s, until the name has landed, then fills upward from its bottom edge.
        bar->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.4f),
            engine::Spawn::create(engine::ProgressFromTo::create(0.2f, 0.0f, 100.0f), engine::FadeIn::create(0.05f))));
        return;
    }
    bar->stopAllActions();
    // Once faded out, the name jumps back to scale 20 in no time, ready for the next showing to
    // shrink it from there. Hide comes last, which is why showing has to set it visible again.
    name->runAction(
        engine::Sequence::create(engine::Spawn::create(ScaleToDesign(0.3f, 1.0f, 1.0f), engine::FadeOut::create(0.3f)),
                                 ScaleToDesign(0.0f, 20.0f, 20.0f), engine::Hide::create()));
    // The bar is emptied only after it has faded out, so the drop from 100 to 0 is not seen and
    // the next fill starts from nothing.
    bar->runAction(engine::Sequence::create(engine::DelayTime::create(0.15f), engine::FadeOut::create(0.1f),
                                            engine::ProgressFromTo::create(0.001f, 100.0f, 0.0f)));
}

void BattleHud::ShowEffectSkill(bool on, float y, std::optional<float> stripsFrom) {
    const BattleHudNodes& n = nodes_;
    if (!on) {
        n.BgBlackSkill->setVisible(false);
        n.SpecEffect1->setVisible(false);
        n.SpecEffect2->setVisible(false);
        if (wideStage_) {
            // The target keeps the minus sign of the mirrored backdrop; a positive one would turn
            // the picture over during the scaling.
            n.SpecialBg2->runAction(
                engine::Sequence::create(ScaleToDesign(0.05f, -1.1f, 0.3f), engine::Hide::create()));
            n.SpecEffect3->setVisible(false);
            n.SpecEffect4->setVisible(false);
        }
        n.SpecialBg1->runAction(engine::Sequence::create(ScaleToDesign(0.05f, 1.1f, 0.3f), engine::Hide::create()));
        return;
    }
    for (engine::Node* node : {static_cast<engine::Node*>(n.SpecEffect1), static_cast<engine::Node*>(n.SpecEffect2),
                               static_cast<engine::Node*>(n.SpecialBg1)}) {
        node->setPositionY(y);
    }
    n.SpecialBg1->setVisible(true);
    // The dim and the strips wait for the backdrop's 0.05 s scaling, so they appear once it is
    // open.
    n.SpecialBg1->runAction(engine::Sequence::create(ScaleToDesign(0.05f, 1.1f, 0.3f),
                                                     ShowLater({n.BgBlackSkill, n.SpecEffect1, n.SpecEffect2}, true)));
    if (!wideStage_ || !stripsFrom) return;
    const DesignSize frame = DesignSize::Current();
    float x = *stripsFrom;
    // From x 0 at a design factor of 1, the strips land at 0, 1456, 2912 and 4368. The first two
    // already have their height from above and get the same one again here.
    for (engine::Sprite* strip : {n.SpecEffect1, n.SpecEffect2, n.SpecEffect3, n.SpecEffect4}) {
        strip->setPosition(x, y);
        x += frame.ScaleX(1456.0f);
    }
    n.SpecialBg2->setPositionY(y);
    n.SpecialBg2->setVisible(true);
    // The dim is in both sequences; they take equally long, and showing it twice changes nothing.
    n.SpecialBg2->runAction(engine::Sequence::create(ScaleToDesign(0.05f, -1.1f, 0.3f),
                                                     ShowLater({n.BgBlackSkill, n.SpecEffect3, n.SpecEffect4}, true)));
}
