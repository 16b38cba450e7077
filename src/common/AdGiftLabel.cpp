/*
 * Builds the pulsing gift text and attaches it to a screen. AdGiftLabel applies the advertising
 * conditions and then hands over to CreateAdGiftLabel, which a caller can also use directly to
 * bypass them.
 */
#include "common/AdGiftLabel.h"

#include "common/AdmobHelper.h"
#include "common/DesignSize.h"
#include "common/SettingsKeys.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/SettingsStore.h"

namespace {
constexpr int kGiftLabelZOrder = 1000;
constexpr float kPulseOut = 0.3f;
constexpr float kPulseBack = 0.2f;
}  // namespace

engine::Label* AdGiftLabel(engine::Node* screen, int clickAdv) {
    if (!engine::SettingsStore::getInstance().getBoolForKey(kUserShowAd)) return nullptr;
    if (!AdmobHelper::IsAdLoaded()) return nullptr;
    // The limit itself still passes: 40 clicks make the label, 41 do not.
    if (clickAdv > kMaxAdClicksForBanner) return nullptr;
    return CreateAdGiftLabel(screen);
}

engine::Label* CreateAdGiftLabel(engine::Node* screen) {
    if (screen == nullptr) return nullptr;
    engine::Label* label = engine::Label::createWithBMFont("fonts/ComboFont.fnt", kAdGiftText,
                                                           engine::TextHAlignment::LEFT, 0, engine::Vec2::ZERO);
    if (label == nullptr) return nullptr;
    const DesignSize frame = DesignSize::Current();
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(frame.Offset(400.0f, -295.0f));
    label->setScale(frame.ScaleX(0.5f), frame.ScaleY(0.5f));
    screen->addChild(label, kGiftLabelZOrder);
    // Visibility is separate from creation: a hidden label is still returned with its pulse
    // started, so a caller can show it later.
    label->setVisible(engine::SettingsStore::getInstance().getBoolForKey(kUserLbClickAd));
    // Each cycle lasts 0.5 seconds and ends on the 0.5 scale set above, so the repeat starts
    // without a jump. The height grows more than the width, 0.65 against 0.51.
    label->runAction(engine::RepeatForever::create(
        engine::Sequence::create(frame.ScaleTo(kPulseOut, 0.51f, 0.65f), frame.ScaleTo(kPulseBack, 0.5f))));
    return label;
}
