#include "maps/ArenaMap.h"

#include "common/AdGiftLabel.h"
#include "common/BackRoutes.h"
#include "common/BannerAd.h"
#include "common/DesignNodes.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "maps/ArenaMapStore.h"
#include "maps/MapNotSaved.h"

using namespace design_nodes;

engine::Scene* ArenaMap::createScene() {
    return CreateScreenScene<ArenaMap>();
}

bool ArenaMap::init() {
    if (!engine::Layer::init()) return false;
    ArenaMapLoad load = LoadArenaMap();
    IsMusic = load.isMusic;
    Tutorial = load.tutorial;
    LastArenaMap = load.lastArenaMap;
    ListDataArena = std::move(load.rows);

    BgMapScene = AddSprite(this, "BgMapScene.png", 667, 384);
    BgScene = AddSprite(this, "BgSceen.png", 667, 396, 1, 0.81f);
    BgScene->setOpacity(0);

    CreateMenu();
    CreateText();
    CreateMessage();
    CreateMapDetail();
    StartEntrance();

    ClickAdv = load.clickAdv;
    CheckBannerAd(Tutorial, ClickAdv);
    LbClickAdv = AdGiftLabel(this, ClickAdv);
    return true;
}

void ArenaMap::onEnter() {
    engine::Layer::onEnter();
    KeyListener = BackKeyHandler(this, [this] {
        // The not-saved notice holds Close: the back key waits with it.
        if (Notice.IsOpen()) return;
        FollowBack(BackRule::ToHome, leaving_);
    });
}

void ArenaMap::onExit() {
    ListDataArena.clear();
    LeaveScreen(this);
    engine::Layer::onExit();
}

void ArenaMap::LeaveTo(const Route& route) {
    LeaveOnce(leaving_, route);
}

void ArenaMap::CreateMenu() {
    MenuMap = AddMenu(this, 0);
    CloseBt = AddButton(MenuMap, "CloseBt.png", 1292, 729, 0.75f, 0.75f, [this] { CloseClick(); });
    // Normal and Legend wait outside the visible area; the entrance brings
    // them in and fades all three cards up.
    const float cardX[kArenaDifficulties] = {667 - 1500, 667, 667 + 1500};
    engine::MenuItemImage** cards[kArenaDifficulties] = {&NormalBt, &ExtremeBt, &LegendBt};
    void (ArenaMap::*handlers[kArenaDifficulties])() = {&ArenaMap::NormalClick, &ArenaMap::ExtremeClick,
                                                        &ArenaMap::LegendClick};
    for (int k = 0; k < kArenaDifficulties; ++k) {
        const ArenaCard& card = ArenaCards()[static_cast<size_t>(k)];
        auto handler = handlers[k];
        *cards[k] =
            AddButton(MenuMap, card.cardPicture, cardX[k], card.cardY, 1, 1, [this, handler] { (this->*handler)(); });
        (*cards[k])->setOpacity(0);
    }
}

// The card handlers bind and open the pop-up, then store the difficulty. A
// card with no row behind it opens nothing and stores nothing.
void ArenaMap::CardClick(int index) {
    PlayClickSound(IsMusic);
    if (leaving_.Taken()) return;
    if (index >= static_cast<int>(ListDataArena.size())) return;
    // The pop-up leads to the fight, which reads the stored difficulty: it
    // opens only on a difficulty that is stored.
    if (!ApplyLastArenaMap(index + 1)) {
        ShowNotSavedNotice();
        return;
    }
    ChangeDetailMap(index);
    LastArenaMap = index + 1;
}

void ArenaMap::ShowNotSavedNotice() {
    ShowNotSaved(Notice, NotSavedLook{.isMusic = IsMusic, .leaving = &leaving_});
}

void ArenaMap::NoticeOkClick() {
    PlayClickSound(IsMusic);
    Notice.Close();
}

ButtonHolds::Buttons ArenaMap::ScreenButtons() const {
    return {NormalBt, ExtremeBt, LegendBt, CloseBt};
}

void ArenaMap::NormalClick() {
    CardClick(0);
}

void ArenaMap::ExtremeClick() {
    CardClick(1);
}

void ArenaMap::LegendClick() {
    CardClick(2);
}

void ArenaMap::CloseClick() {
    PlayClickSound(IsMusic);
    LeaveTo(Screen::Home);
}

void ArenaMap::FightClick() {
    PlayClickSound(IsMusic);
    LeaveTo(Screen::HeroSelection);
}

void ArenaMap::CloseDetailClick() {
    if (leaving_.Taken()) return;
    PlayClickSound(IsMusic);
    ShowDetailMap(false);
}
