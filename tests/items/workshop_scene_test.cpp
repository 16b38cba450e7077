#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Menu.h"
#include "items/CraftScene.h"
#include "items/MixItemScene.h"
#include "items/WorkshopFixture.h"

namespace {

// One workshop as it stands after opening: its doors and the reach of its
// input lock.
struct Opened {
    std::function<void(bool)> lock;  // EnableClick
    engine::MenuItem* close;
    engine::MenuItem* inventory;
    engine::MenuItem* door;       // to the other workshop
    engine::MenuItem* firstSlot;  // the workshop's first slot
    WorkshopGrid* grid;
    std::vector<engine::MenuItem*> reach;      // besides close and the grid: switched shown or not
    std::vector<engine::MenuItem*> untouched;  // never switched by the lock
};

struct Workshop {
    const char* name;
    const char* other;  // the screen `door` opens
    std::function<Opened()> open;
};

class WorkshopSceneTest : public WorkshopTest {
  protected:
    std::vector<Workshop> workshops() {
        return {{"crafting", "MixItemScene",
                 [this] {
                     auto* s = ItemsTest::open<CraftScene>();
                     return Opened{[s](bool enable) { s->EnableClick(enable); },
                                   s->BtClose,
                                   s->BtAllItem,
                                   s->BtMix,
                                   s->BtCraftSlot1,
                                   &s->Grid,
                                   {s->BtCraftSlot1, s->BtCraftSlot2, s->BtCraft, s->BtAllItem, s->BtMix},
                                   {s->Grid.BtDropItem, s->Message.Ok, s->Message.Cancel}};
                 }},
                {"mixing", "CraftScene", [this] {
                     auto* s = ItemsTest::open<MixItemScene>();
                     Opened o{[s](bool enable) { s->EnableClick(enable); },
                              s->BtClose,
                              s->BtAllItem,
                              s->BtCraft,
                              s->BtMixSlots[0],
                              &s->Grid,
                              {s->BtCraft, s->BtAllItem, s->BtMix},
                              {s->Grid.BtDropItem, s->Message.Ok, s->Message.Cancel}};
                     o.reach.insert(o.reach.end(), s->BtMixSlots.begin(), s->BtMixSlots.end());
                     o.untouched.insert(o.untouched.end(), s->BtItemMenus.begin(), s->BtItemMenus.end());
                     return o;
                 }}};
    }
    // White one-star gloves, unworn: both workshops list them.
    void addGloves(int count) {
        for (int id = 1; id <= count; ++id) addItem(id, 1, "White", "Glove");
    }
};

using State = std::pair<bool, bool>;  // shown, enabled
State StateOf(const engine::MenuItem* button) {
    return {button->isVisible(), button->isEnabled()};
}

TEST_F(WorkshopSceneTest, TheInputLockSwitchesItsButtonsAndLeavesTheRestAsTheyAre) {
    for (const Workshop& w : workshops()) {
        for (const int count : {5, 20}) {
            SCOPED_TRACE(std::string(w.name) + " with " + std::to_string(count) + " items");
            sql("DELETE FROM DataItem");
            addGloves(count);
            const Opened o = w.open();
            WorkshopGrid& grid = *o.grid;
            ASSERT_TRUE(touchNode(grid.ListItemButtons[0]));
            ASSERT_TRUE(Live(grid.BtSelectItem));
            const int filled = count < kWorkshopSlotsPerPage ? count : kWorkshopSlotsPerPage;
            const bool rightShown = count > kWorkshopSlotsPerPage;
            ASSERT_EQ(grid.BtTapRight->isVisible(), rightShown);
            ASSERT_FALSE(grid.BtTapLeft->isVisible());
            std::vector<State> kept;
            for (const engine::MenuItem* button : o.untouched) kept.push_back(StateOf(button));
            std::vector<bool> shown;
            for (const engine::MenuItem* button : o.reach) shown.push_back(button->isVisible());

            for (const bool enable : {false, true}) {
                SCOPED_TRACE(enable ? "unlocked" : "locked");
                o.lock(enable);
                EXPECT_EQ(StateOf(o.close), State(true, enable));
                for (size_t i = 0; i < o.reach.size(); ++i) {
                    EXPECT_EQ(StateOf(o.reach[i]), State(shown[i], enable)) << i;
                }
                for (int k = 0; k < kWorkshopSlotsPerPage; ++k) {
                    EXPECT_EQ(grid.ListItemButtons[k]->isEnabled(), k < filled && enable) << "grid slot " << k;
                }
                EXPECT_EQ(StateOf(grid.BtSelectItem), State(true, enable));
                EXPECT_EQ(StateOf(grid.BtTapRight), State(rightShown, rightShown && enable));
                EXPECT_EQ(StateOf(grid.BtTapLeft), State(false, false)) << "hidden: kept off";
                for (size_t i = 0; i < o.untouched.size(); ++i) {
                    EXPECT_EQ(StateOf(o.untouched[i]), kept[i]) << i;
                }
            }

            // The drop button offered over a filled workshop slot keeps its state too.
            ASSERT_TRUE(touchNode(grid.BtSelectItem));
            ASSERT_TRUE(touchNode(o.firstSlot));
            ASSERT_TRUE(Live(grid.BtDropItem));
            o.lock(false);
            EXPECT_TRUE(Live(grid.BtDropItem));
            EXPECT_FALSE(o.firstSlot->isEnabled());
            reopen();
        }
    }
}

TEST_F(WorkshopSceneTest, CloseAndBackGoByIsCharacterAndTheDoorsOpenTheirScreens) {
    struct Case {
        bool isCharacter;
        int door;            // 0 close, 1 back key, 2 inventory, 3 the other workshop
        const char* screen;  // nullptr: the other workshop
    };
    const Case cases[] = {{true, 0, "CharacterScene"}, {true, 1, "CharacterScene"}, {false, 0, "Home"},
                          {false, 1, "Home"},          {false, 2, "AllItemScene"},  {false, 3, nullptr}};
    for (const Workshop& w : workshops()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ": door " + std::to_string(c.door));
            store().setBoolForKey(kUserIsCharacter, c.isCharacter);
            const Opened o = w.open();
            if (c.door == 1) {
                pressBack();
            } else {
                engine::Node* doors[] = {o.close, nullptr, o.inventory, o.door};
                ASSERT_TRUE(touchNode(doors[c.door]));
            }
            step();
            EXPECT_EQ(screenOf(runningScene()), c.screen != nullptr ? c.screen : w.other);
            EXPECT_FALSE(store().getBoolForKey(kUserIsCharacter));
            reopen();
        }
    }
}

}  // namespace
