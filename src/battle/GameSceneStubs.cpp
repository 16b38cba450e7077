// Empty stand-ins for the members of GameScene whose parts are not built yet.
// Each part replaces its block with a file of its own (the file named above
// the block), so the screen links and runs meanwhile: a stub does nothing and
// answers the value that changes nothing.

#include "battle/GameScene.h"

// ---------------------------------------------------------------------------
// GameSceneFlow.cpp

void GameScene::update(float) {}
void GameScene::BeforGameStart() {}
void GameScene::RunStartGame(float) {}
void GameScene::UpdateBackGroundImage() {}
void GameScene::setViewpointCenter(engine::Vec2) {}
void GameScene::CheckWinGame(float) {}
void GameScene::MoveSceneVictory() {}
bool GameScene::CheckHeroDie() {
    return false;
}
bool GameScene::CheckAllEnemyDie() {
    return false;
}
void GameScene::GoNextRound() {}
void GameScene::CheckPointArena() {}
void GameScene::PauseAllAction() {}
void GameScene::ResumeAllAction() {}
void GameScene::ResumeHeroById(int, std::vector<Character*>) {}
int GameScene::SetDefRate(Character*, Character*) {
    return 0;
}
void GameScene::FlipXHero(Character*) {}
void GameScene::CountComboEffect() {}
void GameScene::SurVivalCountExp(Character*) {}
Character* GameScene::UpClassHero(Character* fighter, bool, DataHero, bool) {
    return fighter;
}
std::string GameScene::GetNextClass(std::string form) {
    return form;
}
std::string GameScene::GetImageTrans(std::string, int) {
    return "Trans1.png";
}
void GameScene::ChangeHeroes(int) {}

// ---------------------------------------------------------------------------
// GameSceneControls.cpp

bool GameScene::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}
void GameScene::onTouchMoved(engine::Touch*, engine::Event*) {}
void GameScene::onTouchEnded(engine::Touch*, engine::Event*) {}
void GameScene::ControlHero(Character*, engine::Vec2, float) {}
void GameScene::AttackClick() {}
void GameScene::DefClick() {}
void GameScene::SkillClick() {}
void GameScene::SkillAClick() {}
void GameScene::SkillBClick() {}
void GameScene::SkillCClick() {}
void GameScene::TransClick() {}
void GameScene::LowTransClick() {}
void GameScene::HighTransClick() {}
void GameScene::Combo1Click() {}
void GameScene::Combo2Click() {}
void GameScene::Combo3Click() {}
void GameScene::ComboSpecClick() {}
void GameScene::ChangeClick() {}
void GameScene::PauseClick() {}
void GameScene::ResumeClick() {}
void GameScene::ReplayClick() {}
void GameScene::HomeClick() {}
void GameScene::CreateTipsControl() {}
void GameScene::ShowTipsControl(bool, bool) {}
void GameScene::StartTutorial(int) {}
void GameScene::SkipClick() {}
