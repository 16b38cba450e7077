#pragma once

#include <array>
#include <functional>
#include <string>

#include "common/ButtonHolds.h"
#include "home/HomeRules.h"
#include "home/PopupDim.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

// The home menu's daily bonus: the panel "BgMessage.png" with the days left,
// its title, five days with their gems and gem plates, a throbbing gift, the
// "Collected" marks of the days taken and Collect on the day offered; and,
// after a collect, the gem pop-up with its Ok. Built hidden, whether or not a
// bonus is due, with the counter of days left pulsing in the corner when there
// are any. Its two buttons are the screen's own, in the screen's holds; while
// it is open it holds the menu's buttons (kHold, from the opening to the gem
// pop-up's Ok or a collect that was not stored). It shows the shared dim when
// it opens and asks it again when its pop-up closes.
class DailyBonus {
  public:
    static constexpr ButtonHolds::Holder kHold{"bonus"};

    struct Handlers {
        // Plays a sound when the screen's music is on.
        std::function<void(const char* sound)> sound;
        // A collect was stored: the gems held now.
        std::function<void(int gems)> credited;
        // A collect was not stored: nothing was credited and the day stays
        // to collect. Called while the bonus still holds the menu, so the
        // screen's notice can take it over.
        std::function<void()> notStored;
    };

    // The days left (kUserReward) as read when the screen was created.
    void SetDaysLeft(int days) { daysLeft_ = days; }
    // Building cannot fail; a missing picture or font is drawn as a
    // placeholder. `held` are the menu buttons the open bonus holds.
    void Build(engine::Node* screen, ButtonHolds& holds, ButtonHolds::Buttons held, PopupDim& dim, Handlers handlers);

    // Reads the stored reward record again (the days collected with it) and
    // says whether a day's bonus is due at `now`.
    bool ReloadAndCheckDue(const std::string& now);
    // Holds the menu, grows the panel and marks the days taken.
    void Open();

    const int& DaysLeft() const { return daysLeft_; }
    const std::array<bool, kBonusDays>& CanCollect() const { return canCollect_; }

    // The nodes, owned by the screen's node tree.
    engine::Menu* Menu = nullptr;  // Collect and the pop-up's Ok
    engine::MenuItemImage* Collect = nullptr;
    engine::MenuItemImage* CollectOk = nullptr;
    engine::Sprite* Panel = nullptr;
    engine::Sprite* Gift = nullptr;
    engine::Label* Title = nullptr;
    std::array<engine::Label*, kBonusDays> Days{};
    std::array<engine::Label*, kBonusDays> DayGems{};
    std::array<engine::Sprite*, kBonusDays> DayBars{};
    std::array<engine::Sprite*, kBonusDays> DayGemIcons{};
    std::array<engine::Sprite*, kBonusDays - 1> Collected{};
    engine::Sprite* GemsPanel = nullptr;
    engine::Sprite* GemsIcon = nullptr;
    engine::Label* GemsText = nullptr;
    engine::Label* Count = nullptr;      // the days left, in the panel's title
    engine::Label* DaysLabel = nullptr;  // the days left in the corner; null when none were left

  private:
    void MarkCollected();
    void TakeOffered();
    void ShowPanel(bool show);
    void ShowGems();
    void ClearMarks();
    void CloseGems();

    PopupHold hold_{kHold};
    Handlers handlers_;
    int daysLeft_ = 0;
    std::string record_;
    DayFlags collected_{"No", "No", "No", "No", "No"};
    std::array<bool, kBonusDays> canCollect_{};
};
