#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Menu.h"
#include "items/ItemsFixture.h"
#include "items/WorkshopGrid.h"
#include "items/WorkshopRules.h"
#include "support/Draws.h"
#include "support/ScreenTestSupport.h"

// A draw that answers from a script, in order, and records every range it
// was asked for; past the end of the script it answers the low bound.
class DrawScript {
  public:
    explicit DrawScript(std::vector<int> values) : values_(std::move(values)) {}
    WorkshopDraw draw() {
        return [this](int lo, int hi) {
            ranges_.emplace_back(lo, hi);
            return next_ < values_.size() ? values_[next_++] : lo;
        };
    }
    const std::vector<std::pair<int, int>>& ranges() const { return ranges_; }

  private:
    std::vector<int> values_;
    size_t next_ = 0;
    std::vector<std::pair<int, int>> ranges_;
};

inline bool Near(float a, float b, float tolerance = 1e-4f) {
    return std::abs(a - b) < tolerance;
}

// The crafting and mixing screens over an empty item table, 1200 honors,
// entered from the home menu.
class WorkshopTest : public ItemsTest {
  protected:
    void SetUp() override {
        ItemsTest::SetUp();
        sql("DELETE FROM DataItem");
        store().setIntegerForKey(kUserHonors, 1200);
        store().setBoolForKey(kUserIsCharacter, false);
    }
    // The next roll at `rate` wins (or loses): the first draw of the roll's
    // range is answered, every other draw comes from the generator as ever.
    static void answerFirstRoll(int rate, bool win) {
        const std::optional<int> divisor = RollDivisor(rate);
        if (!divisor || (!win && *divisor == 0)) {
            ADD_FAILURE() << "a roll at " << rate << " % cannot " << (win ? "win" : "lose");
            return;
        }
        engine::test::AnswerDraws({{0, *divisor, win ? 0 : 1}});
    }
    int honors() { return store().getIntegerForKey(kUserHonors); }

    // Selects item `id` in the grid and puts it into the next workshop slot.
    void put(WorkshopGrid& grid, int id) {
        for (size_t i = 0; i < grid.ListShowItems.size(); ++i) {
            if (grid.ListShowItems[i].ID != id) continue;
            const int page = static_cast<int>(i) / kWorkshopSlotsPerPage;
            for (int turns = 0; grid.PageIndex < page; ++turns) {
                ASSERT_LT(turns, page) << "the page arrow did not turn to page " << page + 1 << " for item " << id
                                       << " (still on page " << grid.PageIndex + 1 << ")";
                ASSERT_TRUE(touchNode(grid.BtTapRight));
            }
            ASSERT_TRUE(touchNode(grid.ListItemButtons[i % kWorkshopSlotsPerPage])) << id;
            ASSERT_TRUE(touchNode(grid.BtSelectItem)) << id;
            return;
        }
        FAIL() << "item " << id << " is not listed";
    }
    // Puts the first listed item into the next slot, `count` times. The
    // select button stands over the selected slot, so a slot is tapped only
    // while it is not offered there already.
    void putFirst(WorkshopGrid& grid, int count) {
        for (int i = 0; i < count; ++i) {
            if (!Live(grid.BtSelectItem)) {
                ASSERT_TRUE(touchNode(grid.ListItemButtons[0])) << i;
            }
            ASSERT_TRUE(touchNode(grid.BtSelectItem)) << i;
        }
    }
    std::string one(const std::string& query) {
        const auto rows = column(query);
        return rows.empty() ? "" : rows.front();
    }
};
