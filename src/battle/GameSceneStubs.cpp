// Empty stand-ins for the members of GameScene whose parts are not built yet.
// Each part replaces its block with a file of its own (the file named above
// the block), so the screen links and runs meanwhile: a stub does nothing and
// answers the value that changes nothing.

#include "battle/GameScene.h"

// ---------------------------------------------------------------------------
// GameSceneCombat.cpp

void GameScene::GetHeroContact() {}
void GameScene::AttackHeroAction(Character*, std::vector<Character*>, bool) {}
bool GameScene::HeroInRangeAction(Character*, Character*) {
    return false;
}
void GameScene::DefHeroAction(int, Character*, std::vector<Character*>, bool) {}
void GameScene::HeroGetHit(int, Character*, Character*, bool) {}
void GameScene::ActionsCombo1(Character*, int, std::vector<Character*>) {}
void GameScene::ActionsCombo2(Character*, int, std::vector<Character*>) {}
void GameScene::ActionsCombo3(Character*, int, std::vector<Character*>) {}
void GameScene::ActionsComboSpec(Character*, int, std::vector<Character*>) {}
bool GameScene::FindTargetZant(Character*, std::vector<Character*>, float, float) {
    return false;
}
void GameScene::ActionsZant1(Character*, std::vector<Character*>) {}
void GameScene::ActionsZant2(Character*, std::vector<Character*>) {}
void GameScene::ActionsZant3(Character*, std::vector<Character*>) {}
void GameScene::HeroPayBack() {}
void GameScene::PayBackAction(Character*, Character*) {}

// ---------------------------------------------------------------------------
// GameSceneAI.cpp

void GameScene::AIntelligence(Character*, std::vector<Character*>, bool) {}
void GameScene::AIFinishThink(Character*, float) {}
void GameScene::AIAttack(Character*, std::vector<Character*>, Character*, bool) {}
void GameScene::AIActionInRange(Character*, std::vector<Character*>, Character*, bool) {}
void GameScene::AIActionOutRange(Character*, std::vector<Character*>, Character*) {}
void GameScene::AIRunIn(Character*, engine::Vec2, bool) {}
void GameScene::AIRunOut(Character*, engine::Vec2) {}
void GameScene::SetIndexActtack() {}
void GameScene::SetIndexActtack(Character*, int, float, float) {}
bool GameScene::FindIndexActtack(int, int) {
    return false;
}
bool GameScene::CheckInRange(engine::Vec2, engine::Vec2, float, float) {
    return false;
}
void GameScene::RandomMove(Character*) {}

// ---------------------------------------------------------------------------
