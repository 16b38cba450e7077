// Paying the battle: the reward routine of each mode, shown on the panel and
// stored in one go.

#include "common/SettingsKeys.h"
#include "engine/Label.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "results/VictoryMap.h"

void VictoryMap::ChangeDataStory() {
    PayReward(StoryReward(ModeGame, WinStar, MapId, Records.Map, Records.DataMaps, EngineDraw()));
}

void VictoryMap::ChangeDataSurvival() {
    PayReward(SurvivalReward(WinStar));
}

void VictoryMap::ChangeDataArena() {
    PayReward(ArenaReward(WinStar, Records.Arena, EngineDraw()));
}

void VictoryMap::ChangeDataTeam() {
    PayReward(TeamReward(WinStar, LastTeamMap, Records.TeamMap, Records.DataMapTeams, EngineDraw()));
}

void VictoryMap::ChangeDataBoss() {
    PayReward(BossReward(ModeGame, WinStar, EngineDraw()));
}

namespace {

// What the panel shows of a result that could not be stored: the outcome
// (stage, title, a lost boss fight's hidden honors) and no gain at all.
BattleReward NothingGained(const BattleReward& earned) {
    BattleReward shown;
    shown.Background = earned.Background;
    shown.Title = earned.Title;
    shown.HideHonor = earned.HideHonor;
    shown.DropOdds = earned.DropOdds;
    return shown;
}

}  // namespace

void VictoryMap::PayReward(const BattleReward& earned) {
    const VictoryRecords loaded = Records;
    Plan = PlanVictory(ModeGame, earned, Records);
    // A random box is drawn now and stored with the rest of the result, so a
    // box the player sees is a box kept; opening it only shows its item.
    std::optional<ItemDrop> box;
    if (earned.IsRandomItem) {
        box = DrawRandomItem(ModeGame, earned.ItemStar, earned.BoxKind != 0 ? earned.BoxKind : WinStar, earned.DropOdds,
                             EngineDraw());
        Plan.Items.push_back(*box);
    }
    // Records that could not be read pay nothing: a default map row is no battle's reward.
    IsStored = Records.readable && ApplyVictoryResult(Plan);
    if (!IsStored) {
        Reason = BoxReason::NotSaved;
        HoldUntilTold();
    }
    const BattleReward reward = IsStored ? earned : NothingGained(earned);
    if (!IsStored) {
        Plan = ResultPlan{};
        Records = loaded;
    }

    DropOdds = reward.DropOdds;
    MoneyReward = reward.MoneyReward;
    ExpReward = reward.ExpReward;
    ItemStar = reward.ItemStar;
    IsItemDrop = reward.IsItemDrop;
    IsHonorGemReward = reward.IsHonorGemReward;
    IsGemReward = reward.IsGemReward;
    IsRandomItem = reward.IsRandomItem;
    if (IsStored && box) {
        RandomDrawn = box;
        ItemStar = box->Star;
    }
    if (reward.BoxKind != 0) WinStar = reward.BoxKind;
    Honors = engine::SettingsStore::getInstance().getIntegerForKey(kUserHonors);
    Gems = engine::SettingsStore::getInstance().getIntegerForKey(kUserGems);

    if (!reward.Background.empty()) BackGround->setTexture(reward.Background);
    if (!reward.Title.empty()) ImgVictory->setTexture(reward.Title);
    const size_t rows = ModeGame == ModeTeam ? 4 : 2;
    for (size_t i = 0; i < rows; ++i) LbExpAdd[i]->setString(ExpGainText(ExpReward[i]));
    LbHonor->setString(std::to_string(MoneyReward));
    if (!reward.GemText.empty()) LbGem->setString(reward.GemText);
    if (reward.HideHonor) {
        ImgHonor->setVisible(false);
        LbHonor->setVisible(false);
    }
    const std::string* pictures[] = {&reward.DropPicture1, &reward.DropPicture2};
    for (size_t i = 0; i < 2; ++i) {
        if (pictures[i]->empty()) continue;
        ImgDropItem[i]->setTexture(*pictures[i]);
        ImgDropItem[i]->setVisible(true);
    }
    if (!reward.RandomItemPicture.empty()) RandomItemImage->setTexture(reward.RandomItemPicture);
    Effect();
}

std::vector<MapUnlock> VictoryMap::CheckUnlockMap() const {
    return MapUnlocksAfterWin(ModeGame, Records.DataMaps, MapIndex);
}

std::optional<ArenaRaise> VictoryMap::UpLvArenaMap() const {
    if (!Records.Arena.Index) return std::nullopt;
    return ArenaRaiseOf(Records.Arena.Record);
}

bool VictoryMap::UnlockSkillByHero(const std::string& heroName, int heroLv) const {
    // The skill rows as they were before this result opened any.
    std::vector<DataSkill> before = Records.AllSkills;
    for (const SkillWrite& opened : Plan.Skills) {
        for (DataSkill& row : before) {
            if (row.ID == opened.SkillId) row.Unlock = "Yes";
        }
    }
    for (size_t row : DueSkills(before, heroName, heroLv)) {
        for (const SkillWrite& opened : Plan.Skills) {
            if (opened.SkillId == before[row].ID) return true;
        }
    }
    return false;
}
