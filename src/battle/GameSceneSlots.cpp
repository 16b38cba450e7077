// The attack slots of the enemies around their target heroes on a narrow
// stage, and the wander points of the fighters that wait.

#include <algorithm>

#include "battle/AIRules.h"
#include "battle/CombatNodes.h"
#include "battle/GameScene.h"
#include "engine/Random.h"
#include "fighter/Character.h"

namespace {

using battle::At;

// A slot number paired with the box that is searched for it; the half sizes are still unscaled
// here and go through stage.ux and stage.uy before use.
struct Auction {
    int slot;
    battle::Box box;
};
// Slot 4 first: the nearest enemy takes the innermost slot.
constexpr Auction kAuctions[] = {{4, battle::kInnerBox}, {3, battle::kSlot3Box}, {2, battle::kMiddleBox}};

}  // namespace

// Works in two passes: the first refreshes the index of the enemies that have a target, the second
// fills slots 4, 3 and 2 where they are still free. The second reads what the first wrote, so the
// order matters.
void GameScene::SetIndexActtack() {
    const melee::Stage stage = BattleStage();
    const size_t heroCount = std::min<size_t>(Heroes.size(), 2);
    for (Character* enemy : Enemies) {
        // Hero IDs are never negative: a negative target is none.
        if (enemy->getIdEnemy() < 0) {
            enemy->setIndexAttack(0);
            continue;
        }
        // An enemy that matches neither hero, or whose hero is in a state above 16, keeps the
        // index it had.
        for (size_t h = 0; h < heroCount; ++h) {
            const Character* hero = Heroes[h];
            if (enemy->getIdEnemy() != hero->GetHeroId() || hero->getheroActionState() > 16) continue;
            enemy->setIndexAttack(battle::RingSlot(stage, At(enemy), At(hero), enemy->getIndexAttack()));
        }
    }
    for (size_t h = 0; h < heroCount; ++h) {
        Character* hero = Heroes[h];
        for (const Auction& auction : kAuctions) {
            // A slot already held by an enemy of this hero is not auctioned again.
            if (FindIndexActtack(hero->GetHeroId(), auction.slot)) continue;
            SetIndexActtack(hero, auction.slot, stage.ux(auction.box.halfWidth), stage.uy(auction.box.halfHeight));
        }
        if (h != 0 || FindIndexActtack(hero->GetHeroId(), 4)) continue;
        // Someone always closes in on the hero under the first slot.
        std::vector<melee::Point> positions;
        // Positions are copied in the order of Enemies, whatever hero each one targets, so the
        // index found below is valid for both lists.
        positions.reserve(Enemies.size());
        for (const Character* enemy : Enemies) positions.push_back(At(enemy));
        const int farthest = battle::FarthestFrom(At(hero), positions);
        if (farthest >= 0) Enemies[static_cast<size_t>(farthest)]->setIndexAttack(4);
    }
}

// Candidates keep the order of Enemies, so the winner's index points straight back into that list;
// a negative winner leaves the slot free.
void GameScene::SetIndexActtack(Character* hero, int slot, float halfWidth, float halfHeight) {
    if (hero == nullptr) return;
    std::vector<battle::SlotCandidate> candidates;
    candidates.reserve(Enemies.size());
    for (const Character* enemy : Enemies)
        candidates.push_back({enemy->getIdEnemy(), enemy->getIndexAttack(), At(enemy)});
    const int winner = battle::AuctionWinner(At(hero), hero->GetHeroId(), hero->getheroActionState(), slot, halfWidth,
                                             halfHeight, candidates);
    if (winner >= 0) Enemies[static_cast<size_t>(winner)]->setIndexAttack(slot);
}

// Both target and index must match: the same slot number can be taken once per hero.
bool GameScene::FindIndexActtack(int heroId, int slot) {
    for (const Character* enemy : Enemies) {
        if (enemy->getIdEnemy() == heroId && enemy->getIndexAttack() == slot) return true;
    }
    return false;
}

bool GameScene::CheckInRange(engine::Vec2 point, engine::Vec2 centre, float halfWidth, float halfHeight) {
    return battle::InBoxAround({point.x, point.y}, {centre.x, centre.y}, halfWidth, halfHeight);
}

// Draws x and y independently inside the wander area and only stores the point; the fighter is not
// moved here.
void GameScene::RandomMove(Character* fighter) {
    if (fighter == nullptr) return;
    const battle::DrawArea area =
        battle::WanderArea(BattleStage(), WanderCentre(), At(fighter), fighter->getRangeAtk());
    const float x = engine::random(area.xFrom, area.xTo);
    const float y = engine::random(area.yFrom, area.yTo);
    fighter->setRandomMove(engine::Vec2(x, y));
}
