/*
 * Collects a workshop's lockable buttons into one list for its holds, and turns a tap on a grid
 * slot into the picked item.
 */
#include "items/WorkshopFrame.h"

#include "common/ScreenFrame.h"
#include "engine/Menu.h"
#include "items/ItemNodes.h"

using namespace items;

ButtonHolds::Buttons WorkshopInputs(const WorkshopGrid& grid, engine::MenuItem* close,
                                    std::initializer_list<engine::MenuItem*> panel,
                                    std::initializer_list<engine::MenuItem*> doors) {
    ButtonHolds::Buttons inputs{close};
    const ButtonHolds::Buttons gridInputs = grid.Inputs();
    inputs.insert(inputs.end(), gridInputs.begin(), gridInputs.end());
    inputs.insert(inputs.end(), panel.begin(), panel.end());
    inputs.insert(inputs.end(), doors.begin(), doors.end());
    return inputs;
}

void PickGridSlot(WorkshopGrid& grid, int slot, bool isMusic, bool offerSelect) {
    const DataItem* item = grid.ItemAt(slot);
    // Returns before the sound, so a tap on an empty slot is silent and keeps the earlier pick.
    if (item == nullptr) return;
    PlayEffectAndTap(isMusic, "Select.mp3");
    // The pick is stored first, because SetPostionSelect is given only the slot, not the item.
    grid.SelectedItem = *item;
    grid.SetPostionSelect(slot, offerSelect);
}
