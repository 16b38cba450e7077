/*
 * Shows the daily gem reward as a row of day columns with one Collect button, followed by a pop-up
 * for the gems received. Build creates the nodes once; ReloadAndCheckDue reads the record and
 * tells whether a reward is due, and Open then shows the panel. TakeOffered stores the collect and
 * goes on to ShowGems, or to the screen's notice if nothing was stored, and CloseGems ends the
 * visit. The flags in collected_ decide which days are marked and where the button stands, while
 * hold_ governs the screen's other buttons in the meantime.
 */
#include "home/DailyBonus.h"

#include "common/AdmobHelper.h"
#include "common/ScreenFrame.h"
#include "common/TimeStamp.h"
#include "home/HomeNodes.h"
#include "home/HomeStore.h"
#include "home/PopupDim.h"

using namespace home;

namespace {
constexpr int kPanelZ = 1010;
constexpr int kMenuZ = 1012;
// Centres of the day columns, 160 apart, shared by icons, gem amounts, marks and the Collect
// button.
constexpr float kColumns[] = {347, 507, 667, 827, 987};

// Places in design points are offsets from the centre (667, 384).
constexpr float Dx(float x) {
    // The first column, 347, becomes -320, that is 320 to the left of the centre.
    return x - 667.0f;
}
// A height of 364 becomes -20, just below the centre.
constexpr float Dy(float y) {
    return y - 384.0f;
}
}  // namespace

// Needs daysLeft_ beforehand, as the day counts are written from it here. The nodes are children
// of the screen rather than of the panel, so hiding or scaling the panel does not affect them, and
// other methods switch them one by one.
void DailyBonus::Build(engine::Node* screen, ButtonHolds& holds, ButtonHolds::Buttons held, PopupDim& dim,
                       Handlers handlers) {
    hold_.Bind(holds, std::move(held), dim);
    handlers_ = std::move(handlers);
    Menu = AddMenu(screen, kMenuZ);
    const std::string days = std::to_string(daysLeft_);
    // The label on the home screen exists only while days remain. It starts invisible at scale 0,
    // waits 2 seconds, fades and grows in together, and then keeps pulsing.
    if (daysLeft_ > 0) {
        DaysLabel = AddLabelAtOffset(screen, "fonts/PinkFont.fnt", days, Dx(87), Dy(699), 0, 0, kCentre, 1014);
        DaysLabel->setOpacity(0);
        DaysLabel->runAction(engine::Sequence::create(
            engine::DelayTime::create(2.0f), engine::Spawn::create(Fade(0.3f, 255), ScaleToDesign(0.3f, 1.105f, 1.05f)),
            engine::CallFunc::create([this] {
                // An endless action never finishes, so it is started by a callback after the
                // sequence's other steps rather than being one of them.
                Run(DaysLabel, engine::RepeatForever::create(
                                   engine::Sequence::create(ScaleToDesign(0.5f, 1.3f), ScaleToDesign(0.5f, 1.1f))));
            })));
    }
    Panel = AddSpriteAtOffset(screen, "BgMessage.png", Dx(667), Dy(394), 0, 0, kPanelZ);
    Count = AddLabelAtOffset(screen, "fonts/ComboFont.fnt", days, Dx(407), Dy(552), 0.9f, 0.8f, engine::Vec2(0, 0.5f),
                             kPanelZ);
    // The title starts 45 past half the width of the count, so a longer number pushes it to the
    // right: a width of 100 gives -260 + 95 = -165.
    const float titleX = Dx(407) + (Count->getContentSize().width / 2 + 45);
    Title = AddLabelAtOffset(screen, "fonts/HitText.fnt", "Daily Bonus Reward", titleX, Dy(554), 0.95f, 0.85f,
                             engine::Vec2(0, 0.5f), kPanelZ);
    // These are left edges, about 50 to 56 left of the column centres, because the labels are
    // anchored at their left side.
    const float dayLabelX[] = {297, 451, 611, 771, 931};
    for (int k = 0; k < kBonusDays; ++k) {
        Days[k] = AddLabelAtOffset(screen, "fonts/PinkFont.fnt", "Day " + std::to_string(k + 1) + " ", Dx(dayLabelX[k]),
                                   Dy(474), 0.7f, 0.6f, engine::Vec2(0, 0.5f), kPanelZ);
    }
    Gift = AddSpriteAtOffset(screen, "Gift.png", Dx(347), Dy(364), 0.8f, 0.8f, kPanelZ);
    for (int k = 0; k < kBonusDays; ++k) {
        DayGemIcons[k] = AddSpriteAtOffset(screen, "GemShop3.png", Dx(kColumns[k]), Dy(364), 0.8f, 0.8f, kPanelZ);
    }
    for (int k = 0; k < kBonusDays; ++k) {
        DayGems[k] = AddLabelAtOffset(screen, "fonts/GreenFont.fnt", "100", Dx(kColumns[k] - 10), Dy(418), 0.7f, 0.6f,
                                      kCentre, kPanelZ);
    }
    for (int k = 0; k < kBonusDays; ++k) {
        // The gem icon's centre lies at the right edge of the amount's unscaled width. In the
        // first column a width of 60 gives -330 + 30 = -300.
        const float x = Dx(kColumns[k] - 10) + DayGems[k]->getContentSize().width / 2;
        DayBars[k] = AddSpriteAtOffset(screen, "GemBar.png", x, Dy(422), 0.7f, 0.7f, kPanelZ);
    }
    // The button is built in the first column; MarkCollected moves it under the day on offer.
    Collect = ImageButton("Collect.png", [this] { TakeOffered(); });
    PlaceAtOffset(Collect, Dx(347), Dy(254));
    Scale(Collect, 0.92f, 0.7f);
    Menu->addChild(Collect);
    Collect->runAction(engine::RepeatForever::create(
        engine::Sequence::create(ScaleToDesign(0.3f, 1.02f, 0.8f), ScaleToDesign(0.5f, 0.92f, 0.7f))));
    // One mark fewer than there are days: when the last day is on offer, the marks needed are
    // those of the days before it.
    for (int k = 0; k < kBonusDays - 1; ++k) {
        Collected[k] = AddSpriteAtOffset(screen, "Collected.png", Dx(kColumns[k]), Dy(308), 0.92f, 1, kPanelZ);
        // Starts transparent so that MarkCollected can fade it in.
        Collected[k]->setOpacity(0);
    }
    // The gem pop-up has its own background, at scale 0 until ShowGems lets it grow.
    GemsPanel = AddSpriteAtOffset(screen, "BgMessage.png", Dx(667), Dy(394), 0, 0, kPanelZ);
    GemsIcon = AddSpriteAtOffset(screen, "GemBar.png", Dx(717), Dy(418), 1, 1, kPanelZ);
    GemsText = AddLabelAtOffset(screen, "fonts/GreenFont.fnt", "100", Dx(637), Dy(414), 1, 1, kCentre, kPanelZ);
    CollectOk = ImageButton("OkBt.png", [this] { CloseGems(); });
    PlaceAtOffset(CollectOk, Dx(667), Dy(314));
    Scale(CollectOk, 1, 1);
    Menu->addChild(CollectOk);
    for (engine::Node* node : std::initializer_list<engine::Node*>{Panel, Count, Title, Gift, Collect, GemsPanel,
                                                                   GemsIcon, GemsText, CollectOk}) {
        SetVisible(node, false);
    }
    holds.Own(Collect, true);
    holds.Own(CollectOk, false);
    for (int k = 0; k < kBonusDays; ++k) {
        SetVisible(Days[k], false);
        SetVisible(DayGemIcons[k], false);
        SetVisible(DayGems[k], false);
        SetVisible(DayBars[k], false);
        if (k < kBonusDays - 1) SetVisible(Collected[k], false);
    }
    // The gift's pulse starts here and runs on while the gift is hidden, so opening the panel need
    // not start it.
    Run(Gift,
        engine::RepeatForever::create(engine::Sequence::create(ScaleToDesign(0.5f, 1.3f), ScaleToDesign(0.5f, 1.1f))));
}

bool DailyBonus::ReloadAndCheckDue(const std::string& now) {
    record_ = LoadRewardData();
    const RewardRecord record = ReadRewardRecord(record_);
    // An unreadable record leaves the flags from the last good read in place.
    if (record.readable) collected_ = record.flags;
    // A record with no day left to offer opens nothing: its panel would have
    // no way out but a Collect that collects nothing.
    return checkReward(record_, now) && OfferedDay(collected_).has_value();
}

// MarkCollected runs while the panel is still growing, so the day to collect is set before the
// Collect button appears.
void DailyBonus::Open() {
    hold_.Open();
    ShowPanel(true);
    MarkCollected();
}

void DailyBonus::MarkCollected() {
    // Days before the offered one are collected; with every day collected none is offered.
    const std::optional<int> offered = OfferedDay(collected_);
    // With day index 2 on offer, marks 0 and 1 fade in and Collect moves to 667. With none on
    // offer the count becomes kBonusDays, and the loop's second condition keeps it within the
    // marks that exist.
    const int marked = offered.value_or(kBonusDays);
    for (int k = 0; k < marked && k < static_cast<int>(Collected.size()); ++k) {
        Collected[k]->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), Fade(0.2f, 255)));
        Collected[k]->setVisible(true);
        PlaceAtOffset(Collected[k], Dx(kColumns[k]), Dy(308));
    }
    if (!offered) return;
    // This flag is what TakeOffered looks for; without one it stores nothing.
    canCollect_[*offered] = true;
    PlaceAtOffset(Collect, Dx(kColumns[*offered]), Dy(254));
}

void DailyBonus::TakeOffered() {
    // One collect per open panel, even before the closing panel disables it.
    hold_.Holds().Own(Collect, false);
    int day = -1;
    for (int k = 0; k < kBonusDays && day < 0; ++k) {
        if (canCollect_[k]) day = k;
    }
    if (day < 0) return;
    // Days are passed by index from 0. An empty result means that the collect was not stored.
    const std::optional<CollectResult> result = ApplyCollect(collected_, day, daysLeft_, CurrentTime());
    if (!result) {
        // Nothing was credited: no gems shown, the day stays to collect. The
        // screen's notice holds the menu from here; its closing gives it back.
        ShowPanel(false);
        ClearMarks();
        handlers_.notStored();
        hold_.Close();
        return;
    }
    handlers_.sound("SelectUpGrade.mp3");
    // Flags and remaining days come from the stored result, not from a count kept here, so the
    // screen agrees with what was saved.
    collected_ = result->flags;
    daysLeft_ = result->rewardDays;
    SetText(DaysLabel, std::to_string(daysLeft_));
    handlers_.credited(result->gems);
    ShowPanel(false);
    // The marks are not among the nodes ShowPanel switches, so they are hidden separately.
    ClearMarks();
    ShowGems();
}

void DailyBonus::ShowPanel(bool show) {
    // The dim was shown by Open and stays under the gem pop-up or the notice
    // that follows a collect.
    auto setPanel = [this](bool visible) {
        for (engine::Node* node : std::initializer_list<engine::Node*>{Panel, Count, Title, Gift, Collect}) {
            SetVisible(node, visible);
        }
        for (int k = 0; k < kBonusDays; ++k) {
            SetVisible(Days[k], visible);
            SetVisible(DayGemIcons[k], visible);
            SetVisible(DayGems[k], visible);
            SetVisible(DayBars[k], visible);
        }
        // The button's own state follows its visibility, so Collect cannot be pressed while the
        // panel is still growing.
        hold_.Holds().Own(Collect, visible);
    };
    if (show) {
        // The contents appear after the half second of growth. The callback holds a copy of
        // setPanel because it runs after this function has returned and its local is gone.
        Run(Panel, engine::Sequence::create(ScaleToDesign(0.5f, 1.4f, 1.2f),
                                            engine::CallFunc::create([setPanel] { setPanel(true); })));
    } else {
        // Hiding comes first; the shrink that follows brings the panel back to scale 0, from which
        // the next opening grows.
        Run(Panel, engine::Sequence::create(engine::CallFunc::create([setPanel] { setPanel(false); }),
                                            engine::ScaleTo::create(0.2f, 0.0f, 0.0f)));
    }
}

void DailyBonus::ShowGems() {
    SetVisible(GemsPanel, true);
    // The icon, amount and Ok button come after the 0.3 seconds of growth, and Ok is enabled at
    // that point, not before.
    Run(GemsPanel, engine::Sequence::create(ScaleToDesign(0.3f, 0.8f), engine::CallFunc::create([this] {
                                                SetVisible(GemsIcon, true);
                                                SetText(GemsText, "100");
                                                SetVisible(GemsText, true);
                                                SetVisible(CollectOk, true);
                                                hold_.Holds().Own(CollectOk, true);
                                            })));
}

void DailyBonus::ClearMarks() {
    for (engine::Sprite* mark : Collected) SetVisible(mark, false);
}

void DailyBonus::CloseGems() {
    handlers_.sound("Collect.mp3");
    hold_.Close();
    for (engine::Node* node : std::initializer_list<engine::Node*>{GemsPanel, GemsIcon, GemsText, CollectOk}) {
        SetVisible(node, false);
    }
    // Ok is disabled as well as hidden, which returns it to the state Build left it in; ShowGems
    // enables it again.
    hold_.Holds().Own(CollectOk, false);
    hold_.Closed();
    AdmobHelper::TapTic();
}
