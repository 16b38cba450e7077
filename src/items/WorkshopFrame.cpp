#include "items/WorkshopFrame.h"

#include "items/ItemNodes.h"
#include "common/ScreenFrame.h"
#include "engine/Menu.h"

using namespace items;

void EnableWorkshop(WorkshopGrid& grid, engine::MenuItem* close, std::initializer_list<engine::MenuItem*> panel,
                    std::initializer_list<engine::MenuItem*> doors, bool enable) {
    if (close != nullptr) close->setEnabled(enable);
    EnableIfShown(grid.BtTapLeft, enable);
    EnableIfShown(grid.BtTapRight, enable);
    for (engine::MenuItem* button : panel) {
        if (button != nullptr) button->setEnabled(enable);
    }
    grid.EnableSlots(enable);
    EnableIfShown(grid.BtSelectItem, enable);
    for (engine::MenuItem* button : doors) {
        if (button != nullptr) button->setEnabled(enable);
    }
}

void PickGridSlot(WorkshopGrid& grid, int slot, bool isMusic, bool offerSelect) {
    const DataItem* item = grid.ItemAt(slot);
    if (item == nullptr) return;
    PlayEffectAndTap(isMusic, "Select.mp3");
    grid.SelectedItem = *item;
    grid.SetPostionSelect(slot, offerSelect);
}
