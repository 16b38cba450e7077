// The control and defence-skill tip panels of the transition screen.

#include <array>
#include <tuple>
#include <utility>

#include "battle/DDirect.h"
#include "battle/DDirectNodes.h"
#include "common/DesignSize.h"
#include "common/TipDemos.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace {

// The pad side of the control panel stands at a share of the visible width,
// without the visible origin.
void PlaceOnWidth(engine::Node* node, float x, float y) {
    const DesignSize frame = DesignSize::Current();
    // An x of half kWidth lands at half the visible width, whatever the screen's shape. The x
    // passed to Point serves only to obtain y, which keeps the usual design mapping.
    node->setPosition(frame.visible.width * x / DesignSize::kWidth, frame.Point(x, y).y);
}

}  // namespace

void DDirect::CreateTipsControl() {
    TipPad = AddTipSprite(this, "GamePad.png", 300, 404, 0.8f, 0.8f, 0, 2);
    TipPadButton = AddTipSprite(this, "GamePadBt.png", 300, 404, 0.8f, 0.8f, 0, 2);
    // The four keys start at scale 0 as well as opacity 0, because KeyPopIn grows them from
    // nothing to design scale 1.
    TipKeyF = AddTipSprite(this, "F.png", 1187, 364, 0, 0, 0, 2);
    TipKeyE = AddTipSprite(this, "E.png", 1207, 544, 0, 0, 0, 2);
    TipKeyC = AddTipSprite(this, "C.png", 1007, 334, 0, 0, 0, 2);
    TipKeyS = AddTipSprite(this, "S.png", 1047, 494, 0, 0, 0, 2);
    LbTip1 = AddTipLabel(this, "fonts/GoldFont.fnt", "Tap,Hold And Move Button", 300, 559, 0.65f, 0.65f, 0, 2);
    LbTip2 = AddTipLabel(this, "fonts/GoldFont.fnt", "And Move Far Away Cricle To Run.", 300, 249, 0.65f, 0.65f, 0, 2);
    LbTip3 = AddTipLabel(this, "fonts/ComboFont.fnt", "Boots Ki", 1202, 544, 0.55f, 0.55f, 0, 2);
    LbTip4 = AddTipLabel(this, "fonts/GoldFont.fnt", "Tap Here To Hero Attack", 1117, 244, 0.65f, 0.65f, 0, 2);
    TipHand1 = AddTipSprite(this, "HandTut.png", 320, 374, 1.4f, 1.4f, 0, 3);
    TipHand2 = AddTipSprite(this, "HandTut.png", 1207, 314, 1.4f, 1.4f, 0, 3);
    // These five nodes are placed a second time, and this position wins over the one given at
    // their creation. To move one of them, change the numbers here. The keys, TipHand2, LbTip3 and
    // LbTip4 keep their first position.
    for (const auto& [node, x, y] : {std::tuple<engine::Node*, float, float>{TipPad, 300, 404},
                                     {TipPadButton, 300, 404},
                                     {LbTip1, 300, 559},
                                     {LbTip2, 300, 249},
                                     {TipHand1, 320, 374}}) {
        PlaceOnWidth(node, x, y);
    }
}

// CreateTipsControl must have run before, since the fields are used without a null check.
// ShowPanel meets this because it receives the same panel that ChooseAndBuildTip has just built.
void DDirect::ShowTipsControl(bool show) {
    const std::array<engine::Node*, 12> nodes = {TipHand1, TipHand2, TipPad, TipPadButton, TipKeyF, TipKeyE,
                                                 TipKeyC,  TipKeyS,  LbTip1, LbTip2,       LbTip3,  LbTip4};
    if (!show) {
        for (engine::Node* node : nodes) {
            // An action still running would go on changing its node during the fade-out. TipPad
            // was given only LateFadeIn, which ends after 0.4 s, so there is nothing left to stop
            // when the hide comes later than that.
            if (node != TipPad) node->stopAllActions();
            node->runAction(engine::FadeOut::create(0.4f));
        }
        return;
    }
    TipHand1->runAction(HandDragDemo(TipHand1));
    // KeyPopIn is called once per key, because an action keeps the state of the single node it
    // runs on and cannot be shared.
    for (engine::Sprite* key : {TipKeyF, TipKeyE, TipKeyS, TipKeyC}) key->runAction(KeyPopIn());
    TipHand2->runAction(ButtonBlinkDemo());
    TipPad->runAction(LateFadeIn());
    TipPadButton->runAction(KnobDragDemo(TipPadButton));
    for (engine::Label* label : {LbTip1, LbTip2, LbTip3, LbTip4}) label->runAction(engine::FadeIn::create(0.2f));
}

void DDirect::CreateTipsDefSkill() {
    TipAvatar = AddTipSprite(this, "HeroAvatar.png", 147, 544, 1, 1, 0, 4);
    TipHpBar = AddTipSprite(this, "HpBar.png", 387, 574, 1, 2.2f, 0, 2);
    TipEmptyBar = AddTipSprite(this, "EmptyBar.png", 347, 514, 0.8f, 1.2f, 0, 2);

    // Stands at 50 percent to match the half bar named in LbTip3. Its z of 3 puts it over the
    // empty bar at z 2 and under the avatar at z 4.
    TipKiBar = AddTipBar(this, "PowerBar.png", 347, 515, 0.8f, 1.2f, 50, 0, 3);

    TipComboBar = AddTipSprite(this, "ComboBar.png", 81, 544, 1, 1, 0, 2);
    LbTipHp = AddTipLabel(this, "fonts/GreenFont.fnt", "2000", 387, 574, 1, 0.95f, 0, 3);
    TipKeyF = AddTipSprite(this, "F.png", 1187, 364, 0, 0, 0, 2);
    TipKeyDef = AddTipSprite(this, "DefBt.png", 1047, 494, 0, 0, 0, 2);
    LbTip3 =
        AddTipLabel(this, "fonts/GoldFont.fnt", "Use 50% Ki Bar To Defence Enemy Skills", 367, 404, 0.65f, 0.65f, 0, 2);
    LbTip4 = AddTipLabel(this, "fonts/GoldFont.fnt", "Tap To Defence Skills", 1087, 584, 0.65f, 0.65f, 0, 2);
    TipHand2 = AddTipSprite(this, "HandTut.png", 1077, 464, 1.4f, 1.4f, 0, 3);
}

void DDirect::ShowTipsDefSkill(bool show) {
    if (!show) {
        const std::array<std::pair<engine::Node*, float>, 11> fades = {{
            {TipAvatar, 0.4f},
            {TipKeyF, 0.4f},
            {TipKeyDef, 0.4f},
            {TipHand2, 0.4f},
            {LbTip3, 0.4f},
            {LbTip4, 0.4f},
            {TipHpBar, 0.3f},
            {TipKiBar, 0.3f},
            {TipComboBar, 0.3f},
            {LbTipHp, 0.3f},
            {TipEmptyBar, 0.2f},
        }};
        for (const auto& [node, seconds] : fades) {
            // The stop is essential for TipKiBar, whose endless blink would otherwise bring it
            // back after the fade-out. LbTip4 was given only a 0.2 s fade-in, which is over by a
            // later hide.
            if (node != LbTip4) node->stopAllActions();
            node->runAction(engine::FadeOut::create(seconds));
        }
        return;
    }
    for (engine::Sprite* key : {TipKeyF, TipKeyDef}) key->runAction(KeyPopIn());
    for (engine::Label* label : {LbTip3, LbTip4}) label->runAction(engine::FadeIn::create(0.2f));
    TipHand2->runAction(ButtonBlinkDemo());
    // The element type is spelled out because the list mixes sprites and a label, from which no
    // common pointer type can be deduced.
    for (engine::Node* node : std::array<engine::Node*, 5>{TipAvatar, TipHpBar, TipEmptyBar, TipComboBar, LbTipHp}) {
        node->runAction(LateFadeIn());
    }
    engine::ProgressTimer* kiBar = TipKiBar;
    // An endless action has no duration and so cannot be a step of a Sequence. The callback
    // therefore starts the blink as a separate action once the 0.4 s entrance is over.
    TipKiBar->runAction(engine::Sequence::create(
        LateFadeIn(), engine::CallFunc::create([kiBar] {
            // One blink lasts 0.5 s: 0.2 s in, 0.2 s held and 0.1 s out.
            kiBar->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeIn::create(0.2f), engine::DelayTime::create(0.2f), engine::FadeOut::create(0.1f))));
        })));
}
