#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/ButtonHolds.h"
#include "data/DataHero.h"
#include "home/HomeStore.h"
#include "home/PopupDim.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

// The home menu's daily sales offer: the panel "BgMessage.png", grown out of
// nothing, with a throbbing gift and "50% off" badge, a title, three goods
// with their counts, the old price struck through, the price in gems, two
// lines, Ok (buy) and Cancel, and the arrows between its two pages. Built
// hidden. Its buttons are the screen's own (in the screen's holds and in a
// menu the screen gives); while it is open it holds the menu's buttons (kHold,
// from the opening to the closing call) and, until the page being shown is
// filled in, its own Ok and arrows (kPageHold). It shows the shared dim when
// it opens and asks it again at the end of its closing.
class SalesOffer {
  public:
    static constexpr ButtonHolds::Holder kHold{"offer"};
    static constexpr ButtonHolds::Holder kPageHold{"offer page"};

    struct Handlers {
        // Plays a sound when the screen's music is on.
        std::function<void(const char* sound)> sound;
        // A purchase was tried and the panel is closing: what it did and the
        // time it was stamped with.
        std::function<void(const SalesPurchaseResult& result, const std::string& stamp)> bought;
    };

    // Building cannot fail; a missing picture or font is drawn as a placeholder.
    // `held` are the menu buttons the open offer holds.
    void Build(engine::Node* screen, engine::Menu* menu, ButtonHolds& holds, ButtonHolds::Buttons held, PopupDim& dim,
               Handlers handlers);

    // The highest hero level found when the screen was created.
    void SetHeroLevel(int level) { heroLevel_ = level; }
    // Reads the offer's settings again and says whether it is open today: a
    // forced offer always; otherwise the current hero's level is taken from
    // `heroes`, the first page is chosen and the day's stamp decides against
    // `now`.
    bool Check(const std::vector<DataHero>& heroes, const std::string& now);
    // Opens the panel on the current page (its contents once it has grown),
    // or closes it: the contents go in the call, the panel shrinks.
    void Show(bool show);

    const bool& OpenToday() const { return openToday_; }
    const int& Page() const { return page_; }
    const int& HeroLevel() const { return heroLevel_; }

    // The nodes, owned by the screen's node tree.
    engine::Sprite* Panel = nullptr;
    engine::Sprite* Gift = nullptr;
    engine::Sprite* Badge = nullptr;
    engine::Label* Line1 = nullptr;
    engine::Label* Line2 = nullptr;
    engine::MenuItemImage* Ok = nullptr;
    engine::MenuItemImage* Cancel = nullptr;
    engine::MenuItemImage* Next = nullptr;
    engine::MenuItemImage* Back = nullptr;
    std::array<engine::Sprite*, 3> Items{};
    std::array<engine::Label*, 3> Counts{};
    engine::Label* Title = nullptr;
    engine::Label* Price = nullptr;
    engine::Sprite* Gem = nullptr;
    engine::Label* Plus1 = nullptr;
    engine::Label* Plus2 = nullptr;
    engine::Label* OldPrice = nullptr;
    engine::Label* Strike = nullptr;

  private:
    std::vector<engine::Node*> Contents() const;
    void ShowButton(engine::MenuItemImage* button, bool shown);
    void ShowArrows();
    void FillPage();
    void Turn(int step);
    void Buy();
    void Decline();

    PopupHold hold_{kHold};
    Handlers handlers_;
    bool openToday_ = false;
    int page_ = 0;
    int price_ = 0;
    int heroLevel_ = 0;
};
