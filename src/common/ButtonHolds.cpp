/*
 * Computes each button's enabled flag from two inputs: its own state and the holds that cover it.
 * Changes to either go through Register, which adds unknown buttons, and end in Apply or ApplyAll,
 * which rewrite the flag from scratch. Nothing saves or restores an earlier flag, which is why
 * holders may end in any order.
 */
#include "common/ButtonHolds.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Menu.h"

ButtonHolds::ButtonHolds() = default;
// Defined here, where engine/Menu.h is included, because the header only forward-declares the
// MenuItem that the entries refer to.
ButtonHolds::~ButtonHolds() = default;

void ButtonHolds::Own(engine::MenuItem* button, bool canAct) {
    if (button == nullptr) return;
    Entry& entry = Register(button);
    entry.own = canAct;
    Apply(entry);
}

void ButtonHolds::Own(const Buttons& buttons, bool canAct) {
    for (engine::MenuItem* button : buttons) Own(button, canAct);
}

bool ButtonHolds::OwnState(const engine::MenuItem* button) const {
    const Entry* entry = Find(button);
    return entry != nullptr && entry->own;
}

void ButtonHolds::Show(engine::MenuItem* button, bool shown) {
    if (button == nullptr) return;
    button->setVisible(shown);
    // This overwrites the own state, so a button shown while it must stay shut, such as a locked
    // one, needs Own(button, false) after Show.
    Own(button, shown);
}

void ButtonHolds::Forget(engine::MenuItem* button) {
    if (button == nullptr) return;
    // The sets keep bare addresses. Removing this one stops a later button allocated at the same
    // address from inheriting the hold or the exemption.
    for (auto& [name, hold] : holds_) hold.buttons.erase(button);
    std::erase_if(buttons_, [button](const Entry& entry) { return entry.item.get() == button; });
}

void ButtonHolds::Hold(Holder holder, const Buttons& buttons) {
    HoldSet& hold = holds_[holder];
    for (engine::MenuItem* button : buttons) {
        if (button == nullptr) continue;
        Register(button);
        // With everyButton set the list names the spared buttons, so holding one means erasing it.
        // After HoldAllExcept(h, {A}), Hold(h, {A}) empties the list and A is held too.
        if (hold.everyButton) {
            hold.buttons.erase(button);
        } else {
            hold.buttons.insert(button);
        }
    }
    ApplyAll();
}

void ButtonHolds::HoldAllExcept(Holder holder, const Buttons& spared) {
    HoldSet& hold = holds_[holder];
    hold.everyButton = true;
    // Earlier entries may have meant held buttons; left in place they would now count as spared.
    hold.buttons.clear();
    for (engine::MenuItem* button : spared) {
        if (button == nullptr) continue;
        Register(button);
        hold.buttons.insert(button);
    }
    ApplyAll();
}

void ButtonHolds::Release(Holder holder) {
    if (holds_.erase(holder) > 0) ApplyAll();
}

void ButtonHolds::Release(Holder holder, const Buttons& buttons) {
    auto found = holds_.find(holder);
    if (found == holds_.end()) return;
    HoldSet& hold = found->second;
    for (engine::MenuItem* button : buttons) {
        if (button == nullptr) continue;
        if (hold.everyButton) {
            hold.buttons.insert(button);
        } else {
            hold.buttons.erase(button);
        }
    }
    // An everyButton hold stays even when all present buttons are spared, since it must still
    // catch those registered later.
    if (!hold.everyButton && hold.buttons.empty()) holds_.erase(found);
    ApplyAll();
}

engine::FiniteTimeAction* ButtonHolds::ReleaseAction(Holder holder) {
    // The action keeps a bare this, so it must not run after this object is gone.
    return engine::CallFunc::create([this, holder] { Release(holder); });
}

bool ButtonHolds::Holds(Holder holder) const {
    return holds_.contains(holder);
}

bool ButtonHolds::Holds(Holder holder, const engine::MenuItem* button) const {
    auto found = holds_.find(holder);
    // The Find test matters for an everyButton hold, which would otherwise claim buttons never
    // registered here.
    return found != holds_.end() && Find(button) != nullptr && Covers(found->second, button);
}

bool ButtonHolds::IsHeld(const engine::MenuItem* button) const {
    if (Find(button) == nullptr) return false;
    return std::any_of(holds_.begin(), holds_.end(),
                       [button](const auto& named) { return Covers(named.second, button); });
}

bool ButtonHolds::IsLive(const engine::MenuItem* button) const {
    return OwnState(button) && !IsHeld(button);
}

std::vector<std::string> ButtonHolds::HeldBy(const engine::MenuItem* button) const {
    std::vector<std::string> holders;
    if (Find(button) == nullptr) return holders;
    for (const auto& [name, hold] : holds_) {
        if (Covers(hold, button)) holders.emplace_back(name.Name());
    }
    return holders;
}

ButtonHolds::Entry* ButtonHolds::Find(const engine::MenuItem* button) {
    auto found = std::find_if(buttons_.begin(), buttons_.end(),
                              [button](const Entry& entry) { return entry.item.get() == button; });
    return found == buttons_.end() ? nullptr : &*found;
}

const ButtonHolds::Entry* ButtonHolds::Find(const engine::MenuItem* button) const {
    auto found = std::find_if(buttons_.begin(), buttons_.end(),
                              [button](const Entry& entry) { return entry.item.get() == button; });
    return found == buttons_.end() ? nullptr : &*found;
}

ButtonHolds::Entry& ButtonHolds::Register(engine::MenuItem* button) {
    if (Entry* entry = Find(button)) return *entry;
    // The entry's RefPtr keeps the button alive until Forget or destruction. Growing the vector
    // can move entries, so a returned reference is good only until the next Register.
    buttons_.push_back(Entry{engine::RefPtr<engine::MenuItem>(button), true});
    return buttons_.back();
}

bool ButtonHolds::Covers(const HoldSet& hold, const engine::MenuItem* button) {
    // Inequality acts as exclusive or: a plain hold covers the listed buttons, an everyButton hold
    // covers the unlisted ones.
    return hold.everyButton != hold.buttons.contains(button);
}

void ButtonHolds::Apply(const Entry& entry) const {
    entry.item->setEnabled(entry.own && !IsHeld(entry.item.get()));
}

void ButtonHolds::ApplyAll() const {
    for (const Entry& entry : buttons_) Apply(entry);
}
