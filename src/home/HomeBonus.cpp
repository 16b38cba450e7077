// The daily bonus panel, its collect and its gem pop-up.
#include "common/AdmobHelper.h"
#include "common/ScreenFrame.h"
#include "common/TimeStamp.h"
#include "engine/Audio.h"
#include "home/Home.h"
#include "home/HomeNodes.h"
#include "home/HomeStore.h"

using namespace home;

namespace {
constexpr int kPanelZ = 1010;
constexpr int kMenuZ = 1012;
constexpr float kColumns[] = {347, 507, 667, 827, 987};

// Places in design points are offsets from the centre (667, 384).
constexpr float Dx(float x) {
    return x - 667.0f;
}
constexpr float Dy(float y) {
    return y - 384.0f;
}
}  // namespace

void Home::CreateReward() {
    MenuReward = AddMenu(this, kMenuZ);
    const std::string days = std::to_string(RewardDays);
    if (RewardDays > 0) {
        LbRewardDays = AddLabelAtOffset(this, "fonts/PinkFont.fnt", days, Dx(87), Dy(699), 0, 0, kCentre, 1014);
        LbRewardDays->setOpacity(0);
        LbRewardDays->runAction(engine::Sequence::create(
            engine::DelayTime::create(2.0f), engine::Spawn::create(Fade(0.3f, 255), Grow(0.3f, 1.105f, 1.05f)),
            engine::CallFunc::create([this] {
                Run(LbRewardDays,
                    engine::RepeatForever::create(engine::Sequence::create(Grow(0.5f, 1.3f), Grow(0.5f, 1.1f))));
            })));
    }
    BgReward = AddSpriteAtOffset(this, "BgMessage.png", Dx(667), Dy(394), 0, 0, kPanelZ);
    LbRewardCount = AddLabelAtOffset(this, "fonts/ComboFont.fnt", days, Dx(407), Dy(552), 0.9f, 0.8f,
                                     engine::Vec2(0, 0.5f), kPanelZ);
    const float titleX = Dx(407) + (LbRewardCount->getContentSize().width / 2 + 45);
    LbRewardTitle = AddLabelAtOffset(this, "fonts/HitText.fnt", "Daily Bonus Reward", titleX, Dy(554), 0.95f, 0.85f,
                                     engine::Vec2(0, 0.5f), kPanelZ);
    const float dayLabelX[] = {297, 451, 611, 771, 931};
    for (int k = 0; k < 5; ++k) {
        LbDay[k] = AddLabelAtOffset(this, "fonts/PinkFont.fnt", "Day " + std::to_string(k + 1) + " ", Dx(dayLabelX[k]),
                                    Dy(474), 0.7f, 0.6f, engine::Vec2(0, 0.5f), kPanelZ);
    }
    ImgRewardGift = AddSpriteAtOffset(this, "Gift.png", Dx(347), Dy(364), 0.8f, 0.8f, kPanelZ);
    for (int k = 0; k < 5; ++k) {
        ImgDayGem[k] = AddSpriteAtOffset(this, "GemShop3.png", Dx(kColumns[k]), Dy(364), 0.8f, 0.8f, kPanelZ);
    }
    for (int k = 0; k < 5; ++k) {
        LbDayGems[k] = AddLabelAtOffset(this, "fonts/GreenFont.fnt", "100", Dx(kColumns[k] - 10), Dy(418), 0.7f, 0.6f,
                                        kCentre, kPanelZ);
    }
    for (int k = 0; k < 5; ++k) {
        const float x = Dx(kColumns[k] - 10) + LbDayGems[k]->getContentSize().width / 2;
        ImgDayBar[k] = AddSpriteAtOffset(this, "GemBar.png", x, Dy(422), 0.7f, 0.7f, kPanelZ);
    }
    BtCollect = ImageButton("Collect.png", [this] { CollecReward(); });
    PlaceAtOffset(BtCollect, Dx(347), Dy(254));
    Scale(BtCollect, 0.92f, 0.7f);
    MenuReward->addChild(BtCollect);
    BtCollect->runAction(
        engine::RepeatForever::create(engine::Sequence::create(Grow(0.3f, 1.02f, 0.8f), Grow(0.5f, 0.92f, 0.7f))));
    for (int k = 0; k < 4; ++k) {
        ImgCollected[k] = AddSpriteAtOffset(this, "Collected.png", Dx(kColumns[k]), Dy(308), 0.92f, 1, kPanelZ);
        ImgCollected[k]->setOpacity(0);
    }
    BgCollect = AddSpriteAtOffset(this, "BgMessage.png", Dx(667), Dy(394), 0, 0, kPanelZ);
    ImgCollectGem = AddSpriteAtOffset(this, "GemBar.png", Dx(717), Dy(418), 1, 1, kPanelZ);
    LbCollectGems = AddLabelAtOffset(this, "fonts/GreenFont.fnt", "100", Dx(637), Dy(414), 1, 1, kCentre, kPanelZ);
    BtCollectOk = ImageButton("OkBt.png", [this] { CloseCollect(); });
    PlaceAtOffset(BtCollectOk, Dx(667), Dy(314));
    Scale(BtCollectOk, 1, 1);
    MenuReward->addChild(BtCollectOk);
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{BgReward, LbRewardCount, LbRewardTitle, ImgRewardGift, BtCollect,
                                              BgCollect, ImgCollectGem, LbCollectGems, BtCollectOk}) {
        SetVisible(node, false);
    }
    Holds.Own(BtCollect, true);
    Holds.Own(BtCollectOk, false);
    for (int k = 0; k < 5; ++k) {
        SetVisible(LbDay[k], false);
        SetVisible(ImgDayGem[k], false);
        SetVisible(LbDayGems[k], false);
        SetVisible(ImgDayBar[k], false);
        if (k < 4) SetVisible(ImgCollected[k], false);
    }
    Run(ImgRewardGift, engine::RepeatForever::create(engine::Sequence::create(Grow(0.5f, 1.3f), Grow(0.5f, 1.1f))));
}

bool Home::ReloadRewardAndCheckDue() {
    RewardData = LoadRewardData();
    const RewardRecord record = ReadRewardRecord(RewardData);
    if (record.readable) DayCollected = record.flags;
    return checkReward(RewardData, NowTime);
}

void Home::checkCollected() {
    // Days before the offered one are collected; with every day collected none is offered.
    const std::optional<int> offered = OfferedDay(DayCollected);
    const int marked = offered.value_or(kBonusDays);
    for (int k = 0; k < marked && k < static_cast<int>(ImgCollected.size()); ++k) {
        ImgCollected[k]->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), Fade(0.2f, 255)));
        ImgCollected[k]->setVisible(true);
        PlaceAtOffset(ImgCollected[k], Dx(kColumns[k]), Dy(308));
    }
    if (!offered) return;
    DayCanCollect[*offered] = true;
    PlaceAtOffset(BtCollect, Dx(kColumns[*offered]), Dy(254));
}

void Home::CollecReward() {
    // One collect per open panel, even before the closing panel disables it.
    Holds.Own(BtCollect, false);
    int day = -1;
    for (int k = 0; k < 5 && day < 0; ++k) {
        if (DayCanCollect[k]) day = k;
    }
    if (day < 0) return;
    const std::optional<CollectResult> result = ApplyCollect(DayCollected, day, RewardDays, CurrentTime());
    if (!result) {
        // Nothing was credited: no gems shown, the day stays to collect. The
        // notice holds the menu from here; its closing gives it back.
        ShowReward(false);
        clearCollected();
        ShowNotSaved();
        Holds.Release(kBonusHold);
        return;
    }
    if (IsMusic) engine::Audio::getInstance().playEffect("SelectUpGrade.mp3");
    DayCollected = result->flags;
    RewardDays = result->rewardDays;
    SetText(LbRewardDays, std::to_string(RewardDays));
    Gems = result->gems;
    ShowReward(false);
    clearCollected();
    effectReward();
}

void Home::ShowReward(bool show) {
    SetVisible(BgBlack, show);
    auto setPanel = [this](bool visible) {
        for (engine::Node* node :
             std::initializer_list<engine::Node*>{BgReward, LbRewardCount, LbRewardTitle, ImgRewardGift, BtCollect}) {
            SetVisible(node, visible);
        }
        for (int k = 0; k < 5; ++k) {
            SetVisible(LbDay[k], visible);
            SetVisible(ImgDayGem[k], visible);
            SetVisible(LbDayGems[k], visible);
            SetVisible(ImgDayBar[k], visible);
        }
        Holds.Own(BtCollect, visible);
    };
    if (show) {
        Run(BgReward,
            engine::Sequence::create(Grow(0.5f, 1.4f, 1.2f), engine::CallFunc::create([setPanel] { setPanel(true); })));
    } else {
        Run(BgReward, engine::Sequence::create(engine::CallFunc::create([setPanel] { setPanel(false); }),
                                               engine::ScaleTo::create(0.2f, 0.0f, 0.0f)));
    }
}

void Home::effectReward() {
    SetVisible(BgCollect, true);
    SetVisible(BgBlack, true);
    Run(BgCollect, engine::Sequence::create(Grow(0.3f, 0.8f), engine::CallFunc::create([this] {
                                                SetVisible(ImgCollectGem, true);
                                                SetText(LbCollectGems, "100");
                                                SetVisible(LbCollectGems, true);
                                                SetVisible(BtCollectOk, true);
                                                Holds.Own(BtCollectOk, true);
                                            })));
}

void Home::clearCollected() {
    for (engine::Sprite* mark : ImgCollected) SetVisible(mark, false);
}

void Home::CloseCollect() {
    if (IsMusic) engine::Audio::getInstance().playEffect("Collect.mp3");
    HoldMenu(kBonusHold, false);
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{BgCollect, ImgCollectGem, LbCollectGems, BtCollectOk}) {
        SetVisible(node, false);
    }
    Holds.Own(BtCollectOk, false);
    ShowDimWhileHeld();
    AdmobHelper::TapTic();
}
