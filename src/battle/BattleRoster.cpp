/*
 * Finds the controlled hero and its partner, and keeps emptying the lists apart from taking a
 * fighter out of the scene.
 */
#include "battle/BattleRoster.h"

#include "engine/RefPtr.h"
#include "fighter/Character.h"

Character* BattleRoster::ActiveHero() const {
    if (indexHero_ < 0 || static_cast<size_t>(indexHero_) >= heroes_.size()) return nullptr;
    return heroes_[static_cast<size_t>(indexHero_)];
}

Character* BattleRoster::Partner() const {
    if (heroes_.size() < 2) return nullptr;
    return heroes_[indexHero_ == 0 ? 1 : 0];
}

void BattleRoster::Clear() {
    heroes_.clear();
    enemies_.clear();
    deadEnemyIds_.clear();
}

bool BattleRoster::NoteDeadEnemy(int id) {
    for (int counted : deadEnemyIds_) {
        if (counted == id) return false;
    }
    deadEnemyIds_.push_back(id);
    return true;
}

void BattleRoster::RemoveFighter(Character* fighter) {
    // This reference keeps the fighter alive until the function ends, since leaving the node tree
    // may give up the last other one.
    const engine::RefPtr<Character> held(fighter);
    for (engine::Node* part : fighter->CompanionNodes()) {
        if (part != nullptr) part->removeFromParent();
    }
    fighter->removeFromParent();
}
