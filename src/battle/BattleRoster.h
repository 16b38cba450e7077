#pragma once

#include <cstddef>
#include <vector>

class Character;

// Who is fighting: the heroes of the player and the enemies of this round or
// wave, which hero the player controls, and the survival enemies already
// counted. These methods are its only writers; the fighters themselves live
// in the node tree (the lists do not own them).
class BattleRoster {
  public:
    const std::vector<Character*>& Heroes() const { return heroes_; }
    const std::vector<Character*>& Enemies() const { return enemies_; }
    const std::vector<int>& DeadEnemyIds() const { return deadEnemyIds_; }
    const int& IndexHero() const { return indexHero_; }

    // The fighter under the player's control, or null when Heroes holds none
    // at IndexHero.
    Character* ActiveHero() const;
    // The other hero of a two-hero battle, or null.
    Character* Partner() const;

    // No fighter and no counted enemy (the controlled hero's index stays).
    void Clear();
    void AddHero(Character* fighter) { heroes_.push_back(fighter); }
    void AddEnemy(Character* fighter) { enemies_.push_back(fighter); }
    // A new form takes the place of the fighter at `index`.
    void ReplaceHero(size_t index, Character* fighter) { heroes_[index] = fighter; }
    void ReplaceEnemy(size_t index, Character* fighter) { enemies_[index] = fighter; }
    // The round or wave is over: its enemies leave the list.
    void ClearEnemies() { enemies_.clear(); }
    // The player now controls the hero at `index`.
    void Control(int index) { indexHero_ = index; }
    // The other hero of a two-hero battle takes over.
    void ControlPartner() { indexHero_ = indexHero_ == 0 ? 1 : 0; }

    // Counts the survival enemy `id` once: true the first time.
    bool NoteDeadEnemy(int id);
    void ClearDeadEnemies() { deadEnemyIds_.clear(); }

    // Takes a fighter and all its parts out of the scene (the lists keep
    // what they hold).
    static void RemoveFighter(Character* fighter);

  private:
    std::vector<Character*> heroes_;
    std::vector<Character*> enemies_;
    std::vector<int> deadEnemyIds_;
    int indexHero_ = 0;  // the controlled hero in Heroes
};
