// The message box, the bonus checks at the end of the entrance and the gift
// button.
#include "common/AdGiftLabel.h"
#include "common/AdmobHelper.h"
#include "common/BannerAd.h"
#include "common/NotSaved.h"
#include "common/ScreenFrame.h"
#include "engine/Random.h"
#include "home/Home.h"
#include "home/HomeNodes.h"
#include "home/HomeStore.h"

using namespace home;

namespace {
// A notice has Ok alone, a video offer one line over Ok and Cancel, a
// question and the rate request two lines.
MessageLayout BoxLayout(BoxReason reason) {
    switch (reason) {
        case BoxReason::Notice:
            return MessageLayout::Notice;
        case BoxReason::VideoOffer:
            return MessageLayout::VideoOffer;
        case BoxReason::Question:
        case BoxReason::RateRequest:
            break;
    }
    return MessageLayout::Question;
}
}  // namespace

void Home::CreateMessage() {
    // Ok and Cancel go out with the tap that closes the box, so a second tap
    // in the same frame finds nothing to press.
    // The box's dim is shared with the bonus and the offer (PopupDim).
    MessageBoxStyle style;
    style.clearInCall = true;
    style.screenShowsDim = true;
    Message.Build(
        this, style, [this] { OkClick(); }, [this] { CancelClick(); });
    Dim.Bind(
        BgBlack, [this] { return IsPopupOpen(); }, [this] { RunPutOffChecks(); });
}

void Home::ShowMessage(bool show) {
    if (show) {
        OpenBox([this] { Message.ApplyLayout(BoxLayout(Reason)); });
        return;
    }
    Message.Close(
        [this] {
            if (IsSalesOffer) Sales.Show(true);
        },
        [this] { Dim.ShowWhileHeld(); });
}

void Home::OkClick() {
    PlayClickSound(IsMusic);
    const OkAction action = RouteOk(Reason);
    Reason = BoxReason::Question;
    switch (action) {
        case OkAction::RateApp:
            AdmobHelper::showRateApp();
            // Unstored, the request stays pending, here and at the next visit,
            // and the refusal is told in this box before its closing brings
            // anything else back.
            if (!SaveVote(0)) {
                ShowNotSaved();
                return;
            }
            Vote = 0;
            ShowMessage(false);
            return;
        case OkAction::CloseNotice:
            ShowMessage(false);
            return;
        case OkAction::PlayVideo:
            ShowMessage(false);
            AdmobHelper::ShowRewardVideo();
            return;
        case OkAction::Close:
            ShowMessage(false);
            return;
    }
}

void Home::CancelClick() {
    PlayClickSound(IsMusic);
    const bool endsRequest = CancelEndsRateRequest(Reason);
    Reason = BoxReason::Question;
    if (endsRequest) {
        // Told in this box, as the Ok's refusal is.
        if (!SaveVote(0)) {
            ShowNotSaved();
            return;
        }
        Vote = 0;
    }
    ShowMessage(false);
}

void Home::ShowNotSaved() {
    Reason = BoxReason::Notice;
    const NotSavedLook look{IsMusic};
    WriteNotSaved(Message, look.secondLine);
    SoundNotSaved(look);
    // The menu's ways out, the back key ending the game among them, wait for
    // the notice to grow.
    Leaving.HoldWhileTelling(true);
    OpenBox([this] {
        Leaving.HoldWhileTelling(false);
        Message.ApplyLayout(MessageLayout::NotSaved);
    });
}

bool Home::SaveForNextScreen(const DoorSettings& settings, const char* what) {
    if (SaveDoor(settings, what)) return true;
    ShowNotSaved();
    return false;
}

void Home::ShowGiftSign() {
    ImgWarning->setTexture("Gift.png");
    PlaceAtOffset(ImgWarning, 0, 150);
    Scale(ImgWarning, 0.9f, 0.9f);
    ImgWarning->stopAllActions();
    ImgWarning->runAction(
        engine::RepeatForever::create(engine::Sequence::create(ScaleToDesign(0.5f, 1.1f), ScaleToDesign(0.5f, 0.9f))));
}

void Home::ShowBonus() {
    if (Vote == 1) {
        ShowGiftSign();
        SetText(LbMessage1, "Rate App If You Like It!!!");
        SetText(LbMessage2, "What Do You Want In Next Update?");
        Reason = BoxReason::RateRequest;
        ShowMessage(true);
        return;
    }
    if (RewardDays != 0 && Bonus.ReloadAndCheckDue(NowTime)) {
        Bonus.Open();
        return;
    }
    // One chance in nine that the rate request comes at the next entrance.
    if (RewardDays == 0 && engine::random(0, 8) == 3) SaveVote(1);
    OfferSalesIfDue();
}

void Home::RunPutOffChecks() {
    if (!ChecksPutOff) return;
    ChecksPutOff = false;
    if (!Leaving.Taken()) ShowBonus();
}

void Home::RewardClick() {
    PlayClickSound(IsMusic);
    const bool videoReady = AdmobHelper::IsVideoRequest();
    const bool storyOpen = IsStoryOpen();
    // The banner is asked about only when a gift can follow.
    const bool mayGift = !(videoReady && ClickAdv <= kMaxAdClicksForGift) && storyOpen;
    const bool showAd = mayGift && LoadShowAd();
    const bool adLoaded = showAd && ClickAdv <= kMaxAdClicksForGift && AdmobHelper::IsAdLoaded();
    const GiftDecision gift = DecideGift(videoReady, ClickAdv, storyOpen, showAd, adLoaded);
    // The label shows what kUserLbClickAd holds: not when it could not be stored.
    if (gift.showLabel && SaveGiftLabelFlag()) {
        if (LbClickAd == nullptr) {
            LbClickAd = CreateAdGiftLabel(this);
        } else {
            LbClickAd->setVisible(true);
        }
    }
    SetText(LbMessage1, GiftText(gift.answer));
    switch (gift.answer) {
        case GiftAnswer::VideoOffer:
            Reason = BoxReason::VideoOffer;
            break;
        case GiftAnswer::NoReward:
            Reason = BoxReason::Notice;
            break;
        case GiftAnswer::EndOfGifts:
            Reason = BoxReason::Notice;
            AdmobHelper::hideBannerBotAd();
            break;
        case GiftAnswer::GiftNotice:
            CheckBannerAd(LoadTutorialSetting(), ClickAdv);
            if (!gift.showLabel) SaveGiftLabelFlag();
            Reason = BoxReason::Notice;
            break;
    }
    ShowMessage(true);
    ShowGiftSign();
}
