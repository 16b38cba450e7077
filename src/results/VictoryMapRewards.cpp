// Paying the battle: the reward routine of each mode, shown on the panel and
// stored in one go.

#include "common/SettingsKeys.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "results/VictoryMap.h"

namespace {
constexpr char kLogTag[] = "VictoryMap";
}  // namespace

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

void VictoryMap::PayReward(const BattleReward& reward) {
    DropOdds = reward.DropOdds;
    MoneyReward = reward.MoneyReward;
    ExpReward = reward.ExpReward;
    ItemStar = reward.ItemStar;
    IsItemDrop = reward.IsItemDrop;
    IsHonorGemReward = reward.IsHonorGemReward;
    IsGemReward = reward.IsGemReward;
    IsRandomItem = reward.IsRandomItem;
    if (reward.BoxKind != 0) WinStar = reward.BoxKind;

    Plan = PlanVictory(ModeGame, reward, Records);
    Applied = ApplyVictoryResult(Plan);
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

    // A drop is shown only when it is in the player's items (or is the box to open).
    const std::string* pictures[] = {&reward.DropPicture1, &reward.DropPicture2};
    size_t item = 0;
    for (size_t i = 0; i < 2; ++i) {
        if (pictures[i]->empty()) continue;
        const bool isBox = i == 0 && reward.IsRandomItem;
        const bool stored = isBox || (item < Applied.Items.size() && Applied.Items[item]);
        if (!isBox) ++item;
        if (!stored) {
            engine::platformLog(engine::LogLevel::Error, kLogTag, "a dropped item was not stored: not shown");
            if (i == 1) IsItemDrop = false;
            continue;
        }
        ImgDropItem[i]->setTexture(*pictures[i]);
        ImgDropItem[i]->setVisible(true);
    }
    if (!reward.RandomItemPicture.empty()) RandomItemImage->setTexture(reward.RandomItemPicture);
    Effect();
}
