// The choice of a map, its fee in the confirm box and the hand-over.
#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/NotSaved.h"
#include "common/ScreenFrame.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "maps/TeamMap.h"
#include "maps/TeamMapRules.h"
#include "maps/TeamMapStore.h"

using namespace design_nodes;

namespace {
constexpr char kCostText[] = "Cost";
constexpr char kShortText[] = "Not Enough Honors !!!";
constexpr char kSureText[] = "Are You Sure ?";
constexpr int kBoxZ = 100;
constexpr float kReopenDelay = 0.3f;
constexpr int kReopenTag = 0x7ea;
constexpr float kHandOverDelay = 0.5f;
}  // namespace

void TeamMap::CreateMessage() {
    // The map screens' box; its Close clears the contents in the call, so a
    // second Ok of the same frame finds no button.
    MessageBoxStyle style = MapScreenMessageStyle();
    style.line1 = kCostText;
    style.line2 = kSureText;
    Message.Build(
        this, style, [this] { OkClick(); }, [this] { CancelClick(); });
    MenuMessage = Message.Menu;
    BgBlackMessage = Message.Dim;
    BgMessage = Message.Panel;
    WarningIcon = Message.Sign;
    LbMessage1 = Message.Line1;
    LbMessage2 = Message.Line2;
    BtOkMessage = Message.Ok;
    BtCancelMessage = Message.Cancel;
    // The fights, the arrows and Close wait behind the box until its closing ends.
    Message.HoldWhileOpen(BoxHold{&Holds, kBoxHold, true, {}});
    LbCost = AddLabel(this, "fonts/GoldFont.fnt", "100", 667, 444, 0.8f, 0.7f, kMiddleLeft, kBoxZ);
    LbCost->setVisible(false);
    HonorIcon = AddSprite(this, "StarBar.png", 667, 445, 0.88f, 0.88f, kBoxZ);
    HonorIcon->setVisible(false);
    // The box draws top down: the first line, the fee with its picture, then
    // the question under them.
    reorderChild(LbMessage2, kBoxZ);
}

void TeamMap::ShowMessage(bool show) {
    if (show) {
        Message.Open([this] { FillMessage(); });
        return;
    }
    Message.Close([this] { ClearMessage(); });
}

void TeamMap::FillMessage() {
    if (Reason == BoxReason::NotSaved) {
        ClearMessage();
        WriteNotSaved(Message);
        PlaceAtPoint(LbMessage1, 667, 444);
        Message.ShowCancel(false);
        PlaceAtPoint(BtOkMessage, 667, 294);
        return;
    }
    LbMessage2->setString(kSureText);
    PlaceAtPoint(BtOkMessage, 567, 294);
    if (Reason == BoxReason::Cost) {
        LbCost->setVisible(true);
        HonorIcon->setVisible(true);
        LbMessage1->setString(kCostText);
        LbCost->setString(std::to_string(CostMap));
        PlaceAtPoint(LbMessage1, 667 - 85, 444);
        PlaceAtPoint(LbCost, 667 - 35, 444);
        const DesignSize frame = DesignSize::Current();
        // The picture follows the fee, however long it is.
        HonorIcon->setPosition(engine::Vec2(LbCost->getPositionX() + frame.ScaleX(LbCost->getContentSize().width + 8),
                                            frame.Point(0, 446).y));
        return;
    }
    LbMessage1->setString(kShortText);
    PlaceAtPoint(LbMessage1, 667, 444);
}

void TeamMap::ClearMessage() {
    LbCost->setVisible(false);
    HonorIcon->setVisible(false);
}

void TeamMap::FightClick(int card) {
    PlayClickSound(IsMusic);
    const size_t index = TeamRowIndex(PageMap, card);
    if (leaving_.Taken() || index >= ListDataMapTeam.size() || !IsOffered(index)) return;
    const DataMapTeam& row = ListDataMapTeam[index];
    // This choice's box replaces the shortfall box still to come back.
    CancelReopening();
    // The battle reads the map stored: no fee is asked for another one.
    Reason = BoxReason::NotSaved;
    if (ApplyLastTeamMap(row.ID)) {
        LastTeamMap = row.ID;
        CostMap = row.Money;
        Reason = BoxReason::Cost;
    }
    ShowMessage(true);
}

void TeamMap::Map1FightClick() {
    FightClick(0);
}
void TeamMap::Map2FightClick() {
    FightClick(1);
}
void TeamMap::Map3FightClick() {
    FightClick(2);
}
void TeamMap::Map4FightClick() {
    FightClick(3);
}
void TeamMap::Map5FightClick() {
    FightClick(4);
}
void TeamMap::Map6FightClick() {
    FightClick(5);
}
void TeamMap::Map7FightClick() {
    FightClick(6);
}
void TeamMap::Map8FightClick() {
    FightClick(7);
}

void TeamMap::OkClick() {
    PlayClickSound(IsMusic);
    if (leaving_.Taken()) return;
    switch (Reason) {
        case BoxReason::NotSaved:
            // A notice only tells.
            ShowMessage(false);
            return;
        case BoxReason::Shortfall:
            LeaveOnce(leaving_, Route::Shop(ShopTab::Honor));
            return;
        case BoxReason::Cost:
            break;
    }
    // The honors are read again now: another screen may have changed them
    // since this one was built.
    const TeamFeeResult fee = ApplyTeamFee(CostMap);
    switch (fee.status) {
        case TeamFeeStatus::NotSaved:
            // Told in the open box, at once: no gap in which another choice
            // could take the notice's place.
            Reason = BoxReason::NotSaved;
            FillMessage();
            return;
        case TeamFeeStatus::Short: {
            ShowMessage(false);
            Reason = BoxReason::Shortfall;
            engine::Action* reopen = engine::Sequence::create(engine::DelayTime::create(kReopenDelay),
                                                              engine::CallFunc::create([this] { ShowMessage(true); }));
            reopen->setTag(kReopenTag);
            runAction(reopen);
            return;
        }
        case TeamFeeStatus::Paid:
            break;
    }
    // Paid: from now on nothing of this screen answers until the hand-over.
    BeginLeaving(leaving_);
    Honors = fee.honors;
    MoveScene();
}

void TeamMap::CancelClick() {
    PlayClickSound(IsMusic);
    if (leaving_.Taken()) return;
    ShowMessage(false);
}

void TeamMap::CancelReopening() {
    stopActionByTag(kReopenTag);
}

void TeamMap::MoveScene() {
    // Once the fee is paid the way out holds the whole screen, the box's own
    // buttons included, until the hand-over.
    runAction(engine::Sequence::create(engine::DelayTime::create(kHandOverDelay), engine::CallFunc::create([this] {
                                           FinishLeaving(leaving_, Route::Transition(false));
                                       })));
}
