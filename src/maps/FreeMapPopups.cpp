// The lock message, the map-detail pop-up and the map buttons that open them.

#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/ScreenFrame.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "maps/FreeMap.h"
#include "maps/FreeMapStore.h"
#include "maps/MapNotSaved.h"

void FreeMap::CreateMessage() {
    // The map screens' box; its Close clears the contents in the call.
    MessageBoxStyle style = MapScreenMessageStyle();
    style.line1 = kLockMessage1;
    style.line2 = "";
    BuildOkBox(Message, this, style, [this] { OkClick(); });
    MenuMessage = Message.Menu;
    BgBlack = Message.Dim;
    BgMessage = Message.Panel;
    Warning = Message.Sign;
    LbMessage1 = Message.Line1;
    LbMessage2 = Message.Line2;
    OkBt = Message.Ok;
    // The message is about a map of the shown chapter: no other map until it
    // is answered; an arrow closes it with the chapter it was about (and
    // holds the maps itself until the next chapter is laid out). The maps
    // answer again at the close, while the message shrinks.
    Message.HoldWhileOpen(BoxHold{&Holds, kNoticeHold, false, MapButtons(), BoxHoldSpan::OpenToClose});
}

void FreeMap::CreateMapDetail() {
    const DesignSize frame = DesignSize::Current();
    auto place = [&](auto* node, float dx, float dy, float sx, float sy) {
        node->setPosition(frame.Offset(dx, dy));
        frame.SetScale(node, sx, sy);
        node->setVisible(false);
        addChild(node, 200);
        return node;
    };
    auto sprite = [&](const char* picture, float dx, float dy, float sx, float sy) {
        return place(engine::Sprite::create(picture), dx, dy, sx, sy);
    };
    auto label = [&](const char* font, const char* text, engine::Vec2 anchor, float dx, float dy, float sx, float sy) {
        engine::Label* node = engine::Label::createWithBMFont(font, text);
        node->setAnchorPoint(anchor);
        return place(node, dx, dy, sx, sy);
    };
    const engine::Vec2 middle(0.5f, 0.5f);
    const engine::Vec2 middleRight(1.0f, 0.5f);
    BgDetailShop = sprite("BgDetailShop.png", 0, 4, 0.85f, 0);
    AvatarDetail = sprite("UnknowAvatar.png", 0, 120, 0.75f, 0.75f);
    BgBorder = sprite("BgBorder.png", 0, 5, 0.85f, 0.75f);
    ItemDropImage = sprite("WhiteGlove1Sao.png", 0, -117, 0.6f, 0.6f);
    LbItemDrop = label("fonts/GoldFont.fnt", "Item Drop", middle, 0, 5, 0.75f, 0.65f);
    LbMoney = label("fonts/GoldFont.fnt", "50", middleRight, 20, -40, 0.65f, 0.55f);
    StarBar = sprite("StarBar.png", 40, -40, 0.65f, 0.65f);
    LbExp = label("fonts/PinkFont.fnt", "100", middleRight, 22, -197, 0.65f, 0.55f);
    ExpBarText = sprite("ExpBarText.png", 45, -197, 0.7f, 0.75f);
}

void FreeMap::MapClick(int k) {
    PressMap(MainMapRow(k), k);
}

void FreeMap::MapAddClick(int j) {
    PressMap(ExtraMapRow(j), j);
}

void FreeMap::PressMap(int row, int k) {
    if (Leaving.Taken()) return;
    PlayClickSound(IsMusic);
    if (row < 0 || row >= static_cast<int>(ListDataMapSaga.size())) return;
    if (!IsFreeMapLocked(ListDataMapSaga[static_cast<size_t>(row)].FreeUnlock)) {
        ShowMapDetail(row);
        return;
    }
    LbMessage1->setString(kLockMessage1);
    LbMessage2->setString(LockMessage2(k, MapSaga));
    ShowMessage(true);
}

void FreeMap::ShowMessage(bool show) {
    if (show) {
        Message.Open();
    } else {
        Message.Close();
    }
}

void FreeMap::OkClick() {
    PlayClickSound(IsMusic);
    ShowMessage(false);
}

void FreeMap::ShowMapDetail(int row) {
    if (row < 0 || row >= static_cast<int>(ListDataMapSaga.size())) return;
    LastFreeMap = ListDataMapSaga[static_cast<size_t>(row)].ID;
    const FreeMapDetail detail = DetailOf(ListDataMapSaga, row, MapSaga);
    AvatarDetail->setTexture(detail.Avatar);
    LbExp->setString(detail.Exp);
    LbMoney->setString(detail.Money);
    ItemDropImage->setTexture(detail.Item);
    ShowDetailMap(true);
    SetDataMap();
}

void FreeMap::ShowDetailMap(bool show) {
    const DesignSize frame = DesignSize::Current();
    // A close right after an open must not let the open's contents appear later.
    BgDetailShop->stopAllActions();
    if (show) {
        Holds.Hold(kDetailHold, MapButtons());
        BgDetailShop->setVisible(true);
        BgDetailShop->runAction(engine::Sequence::create(
            frame.ScaleTo(0.2f, 0.85f, 0.91f), engine::CallFunc::create([this] { ShowDetailContents(true); })));
        return;
    }
    // Its buttons go in the call: no tap of the same frame reaches them.
    ShowDetailContents(false);
    BgDetailShop->runAction(engine::Sequence::create(frame.ScaleTo(0.2f, 0.85f, 0), engine::Hide::create()));
    // The maps answer again at once, while the pop-up shrinks.
    Holds.Release(kDetailHold);
}

void FreeMap::ShowDetailContents(bool show) {
    for (engine::Node* node : std::initializer_list<engine::Node*>{LbExp, ExpBarText, LbItemDrop, BgBorder}) {
        node->setVisible(show);
    }
    for (engine::MenuItemImage* button : {MapFightBt, CloseDetailBt}) Holds.Show(button, show);
    for (engine::Node* node : std::initializer_list<engine::Node*>{ItemDropImage, AvatarDetail, LbMoney, StarBar}) {
        node->setVisible(show);
    }
    MapFightBt->stopAllActions();
    MapFightBt->runAction(design_nodes::ScaleToDesign(0.12f, show ? 1.0f : 0.0f, 1.1f));
}

void FreeMap::CloseDetailClick() {
    PlayClickSound(IsMusic);
    ShowDetailMap(false);
}

void FreeMap::FightClick() {
    if (Leaving.Taken()) return;
    PlayClickSound(IsMusic);
    LeaveOnce(Leaving, Screen::HeroSelection, [this] {
        if (ApplyLastFreeMap(LastFreeMap)) return true;
        // Hero selection would fight the map stored before: stay, and say so.
        ShowDetailMap(false);
        ShowNotSaved(Message);
        return false;
    });
}
