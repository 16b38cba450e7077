/*
 * Lays out the two currency plates with their icons and counters once, then rewrites only the
 * counter texts as amounts change. Build turns the style's design points into positions and hands
 * them to small factory helpers, which scale each node and attach it to the screen or the menu.
 * The resulting pointers are the only state: the setters and Plates read them, so before Build the
 * setters do nothing and Plates is empty.
 */
#include "common/MoneyHeader.h"

#include <cassert>
#include <string>

#include "common/DesignSize.h"
#include "common/ScreenFrame.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {
constexpr char kPlate[] = "MoneyBar.png";

// A button needs both a menu and a non-empty handler; with either missing the plate becomes a
// picture on the screen and the handler is dropped.
engine::Node* MakePlate(engine::Node* screen, engine::Menu* menu, std::function<void()> tap, engine::Vec2 at) {
    engine::Node* plate = nullptr;
    if (menu != nullptr && tap) {
        plate = ImageButton(kPlate, std::move(tap));
        if (plate != nullptr) menu->addChild(plate);
    } else {
        plate = engine::Sprite::create(kPlate);
        if (plate != nullptr) screen->addChild(plate);
    }
    if (plate != nullptr) {
        plate->setPosition(at);
        DesignSize::Current().SetScale(plate, 1.0f);
    }
    return plate;
}

engine::Sprite* MakeIcon(engine::Node* screen, const char* picture, engine::Vec2 at, int z) {
    engine::Sprite* icon = engine::Sprite::create(picture);
    if (icon == nullptr) return nullptr;
    icon->setPosition(at);
    DesignSize::Current().SetScale(icon, 0.75f);
    screen->addChild(icon, z);
    return icon;
}

engine::Label* MakeCounter(engine::Node* screen, const std::string& font, int value, engine::Vec2 at, int z) {
    engine::Label* counter = engine::Label::createWithBMFont(font, std::to_string(value), engine::TextHAlignment::LEFT,
                                                             0, engine::Vec2::ZERO);
    if (counter == nullptr) return nullptr;
    // With the right edge as anchor, setString alone is enough later: the position never has to
    // follow the text's width.
    counter->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    counter->setPosition(at);
    DesignSize::Current().SetScale(counter, 0.6f, 0.65f);
    screen->addChild(counter, z);
    return counter;
}

}  // namespace

// Meant for one call: a second would add another set of nodes and leave the first on screen with
// no pointer to it.
void MoneyHeader::Build(engine::Node* screen, engine::Menu* menu, int honors, int gems, std::function<void()> honorTap,
                        std::function<void()> gemTap, const MoneyHeaderStyle& style) {
    assert(screen != nullptr);
    const DesignSize frame = DesignSize::Current();
    const float y = style.plateY;
    // Each plate is followed by its icon, so at one z an icon draws over the
    // plate beside it too.
    HonorBar = MakePlate(screen, menu, std::move(honorTap), frame.Point(style.honorPlateX, y));
    IconHonor = MakeIcon(screen, "StarBar.png", frame.Point(style.honorPlateX + style.iconDx, y), style.iconZ);
    GemBar = MakePlate(screen, menu, std::move(gemTap), frame.Point(style.gemPlateX, y));
    IconGem = MakeIcon(screen, "GemBar.png", frame.Point(style.gemPlateX + style.iconDx, y), style.iconZ);
    // With the default style the counters sit at height 736 - 2 = 734, their right edges at 977 +
    // 50 = 1027 and 1162 + 50 = 1212, each 20 points left of its icon's centre.
    const float counterY = y + style.counterDy;
    LbHonors = MakeCounter(screen, style.honorFont, honors, frame.Point(style.honorPlateX + style.counterDx, counterY),
                           style.counterZ);
    LbGems = MakeCounter(screen, style.gemFont, gems, frame.Point(style.gemPlateX + style.counterDx, counterY),
                         style.counterZ);
}

void MoneyHeader::SetHonors(int honors) {
    if (LbHonors != nullptr) LbHonors->setString(std::to_string(honors));
}

void MoneyHeader::SetGems(int gems) {
    if (LbGems != nullptr) LbGems->setString(std::to_string(gems));
}

ButtonHolds::Buttons MoneyHeader::Plates() const {
    ButtonHolds::Buttons plates;
    for (engine::Node* plate : {HonorBar, GemBar}) {
        // The cast gives null for a plain picture and for a plate not built, so both are skipped;
        // honors comes before gems.
        if (auto* button = dynamic_cast<engine::MenuItem*>(plate)) plates.push_back(button);
    }
    return plates;
}
