#pragma once

// What the crafting and mixing screens do alike around their own work: the
// copy of what they load, what their holds hold, taking in a committed work and
// letting go on leaving. Each screen keeps the members the helpers touch
// under the same names (IsMusic, Gems, Honors, IsCharacter, ListDataHero,
// ListDataItem, Money, Grid), so the helpers take the screen itself.

#include <initializer_list>
#include <utility>

#include "items/WorkshopGrid.h"
#include "items/WorkshopStore.h"

namespace engine {
class MenuItem;
}  // namespace engine

// The settings and rows both workshops copy at their build; the tutorial
// value, the current hero and the ad clicks are each screen's own.
template <class Workshop>
void TakeWorkshopLoad(Workshop& screen, WorkshopLoad& load) {
    screen.IsMusic = load.isMusic;
    screen.Gems = load.gems;
    screen.Honors = load.honors;
    screen.IsCharacter = load.isCharacter;
    screen.ListDataHero = std::move(load.heroes);
    screen.ListDataItem = std::move(load.items);
}

// The honors the store holds now, in the screen's copy and its header.
template <class Workshop>
void ShowWorkshopHonors(Workshop& screen, int honors) {
    screen.Honors = honors;
    screen.Money.SetHonors(honors);
}

// A work that was paid and stored (made or lost): the screen goes on with
// the honors and the rows read back after it.
template <class Workshop>
void TakeWorkshopResult(Workshop& screen, const WorkshopResult& result) {
    ShowWorkshopHonors(screen, result.honors);
    screen.ListDataItem = result.items;
    screen.ListDataHero = result.heroes;
}

// Leaving the stage: the screen lets go of its node lists and rows before
// its children go.
template <class Workshop>
void ForgetWorkshopRows(Workshop& screen) {
    screen.Grid.ListItemSprites.clear();
    screen.Grid.ListItemButtons.clear();
    screen.Grid.ListShowItems.clear();
    screen.ListDataHero.clear();
    screen.ListDataItem.clear();
}

// What a workshop's lesson, its message box and its work's sequence hold:
// `close`, the grid's inputs, `panel` (the workshop's slots and commit
// button) and `doors`. The drop button, the box's own buttons and the options
// a screen adds are not among them; a hidden or empty button stays off
// whatever holds it.
ButtonHolds::Buttons WorkshopInputs(const WorkshopGrid& grid, engine::MenuItem* close,
                                    std::initializer_list<engine::MenuItem*> panel,
                                    std::initializer_list<engine::MenuItem*> doors);

// A tap on grid slot `slot`: an empty slot does nothing; a filled one picks
// its item with the item-pick sound, frames it, shows its detail and offers
// the select button when `offerSelect`.
void PickGridSlot(WorkshopGrid& grid, int slot, bool isMusic, bool offerSelect);
