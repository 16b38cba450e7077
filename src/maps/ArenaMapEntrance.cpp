// The entrance of the cards and the star-up of a difficulty with a star due.
#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "maps/ArenaMap.h"
#include "maps/ArenaMapStore.h"

using namespace design_nodes;

namespace {
constexpr float kStarUpDelay = 1.4f;  // what a star-up adds before the unlock and before the commit
constexpr float kPanelFade = 0.3f;
constexpr float kCardFade = 0.8f;
constexpr float kCardMove = 0.5f;
constexpr float kEnemyWait = 1.2f;
constexpr float kUnlockWait = 1.2f;
constexpr float kEnemyStagger = 0.2f;
constexpr float kEnemyGrow = 0.3f;
constexpr float kDimFade = 0.2f;
constexpr float kCardStarScale = 1.44f;

engine::FiniteTimeAction* Delayed(float wait, engine::FiniteTimeAction* action) {
    return engine::Sequence::create(engine::DelayTime::create(wait), action);
}
}  // namespace

// Queues the whole entrance as one sequence on BgScene, so init must have built the cards, stars
// and dim layers first. With no star due, d is 0: the cards come at 0.3 s, the opponents at 1.5 s
// and the unlock at 2.7 s. With one due, the star-up starts at 2.9 s, the unlock moves to 4.1 s
// and the commit follows at 5.5 s.
void ArenaMap::StartEntrance() {
    const std::optional<int> due = DueStarRow(ListDataArena);
    const float d = due ? kStarUpDelay : 0.0f;
    float landingX = 0;
    float landingY = 0;
    if (due) {
        const DesignSize frame = DesignSize::Current();
        // The star flies to the slot of the new count: a row showing 2 with 3 earned lands on slot
        // 3.
        landingX = GetEffectPostion(StarsAfterStarUp(ListDataArena[static_cast<size_t>(*due)]));
        landingY = frame.Point(0, ArenaCards()[static_cast<size_t>(*due)].starRowY).y;
        BgBlackLevel->setPosition(engine::Vec2(frame.Point(667, 0).x, landingY));
        BgBlack->setVisible(true);
        BgBlackLevel->setVisible(true);
        // CreateMessage leaves BgBlack at opacity 100; starting both layers from 0 lets StarUpStep
        // fade them in without a jump.
        BgBlack->setOpacity(0);
        BgBlackLevel->setOpacity(0);
    }
    // The steps run long after this method has returned, so they capture this flag and the landing
    // point by value.
    const bool starUp = due.has_value();
    BgScene->runAction(engine::Sequence::create(
        engine::FadeTo::create(kPanelFade, 255), engine::CallFunc::create([this] { EntranceStep(); }),
        engine::DelayTime::create(kEnemyWait), engine::CallFunc::create([this] { EnemyStep(); }),
        engine::DelayTime::create(d), engine::CallFunc::create([this, starUp, landingX, landingY] {
            if (starUp) StarUpStep(landingX, landingY);
        }),
        engine::DelayTime::create(kUnlockWait), engine::CallFunc::create([this] { UnlockStep(); }),
        engine::DelayTime::create(d), engine::CallFunc::create([this, starUp] {
            if (starUp) CommitStep();
        })));
}

void ArenaMap::EntranceStep() {
    const DesignSize frame = DesignSize::Current();
    engine::MenuItemImage* cards[kArenaDifficulties] = {NormalBt, ExtremeBt, LegendBt};
    for (int row = 0; row < kArenaDifficulties; ++row) {
        const ArenaCard& card = ArenaCards()[static_cast<size_t>(row)];
        // Fade and move are separate actions on one node and run side by side: the card is in
        // place after 0.5 s and fully opaque after 0.8 s.
        cards[row]->runAction(engine::FadeTo::create(kCardFade, 255));
        // The Extreme card and its stars stand in place already.
        if (row != 1) cards[row]->runAction(engine::MoveTo::create(kCardMove, frame.Point(667, card.cardY)));
        for (int slot = 1; slot <= kArenaStarSlots; ++slot) {
            engine::Sprite* star = StarsOf(row)[static_cast<size_t>(slot - 1)];
            // Stars above the row's count fade in as well, but CreateText made them invisible, so
            // they stay unseen.
            star->runAction(engine::FadeTo::create(kCardFade, 255));
            if (row != 1)
                star->runAction(engine::MoveTo::create(kCardMove, frame.Point(StarSlotX(slot), card.starRowY)));
        }
    }
    // Held for 2.4 s, or 3.8 s when a star is due, until UnlockStep releases the same holder.
    Holds.Hold(kEntranceHold, ScreenButtons());
}

// With a star due this comes 1.4 s before CommitStep, so a pop-up may already be open when the new
// count is recorded.
void ArenaMap::UnlockStep() {
    Holds.Release(kEntranceHold);
}

// Opponents appear one after another on all three cards at once: place 1 starts immediately, place
// 8 after 1.4 s, fully grown at 1.7 s.
void ArenaMap::EnemyStep() {
    for (int row = 0; row < kArenaDifficulties; ++row) {
        for (int place = 1; place <= kArenaEnemiesPerCard; ++place) {
            engine::Sprite* enemy = EnemiesOf(row)[static_cast<size_t>(place - 1)];
            const float wait = kEnemyStagger * static_cast<float>(place - 1);
            const float scale = EnemyPlaceScale(place);
            enemy->runAction(Delayed(wait, engine::FadeTo::create(kEnemyGrow, 255)));
            enemy->runAction(Delayed(wait, ScaleToDesign(kEnemyGrow, scale, scale)));
        }
    }
}

// Dims the screen and brings the large star from its start at scale 10 down to the card's row. The
// move is over after 0.35 s and the last beat after about 1.5 s, well before the commit 2.6 s from
// here.
void ArenaMap::StarUpStep(float landingX, float landingY) {
    BgBlackLevel->runAction(engine::FadeTo::create(kDimFade, 200));
    BgBlackLevel->runAction(ScaleToDesign(kDimFade, 1, 1));
    BgBlack->runAction(engine::FadeTo::create(kDimFade, 120));
    StarEffect->runAction(Delayed(0.05f, engine::MoveTo::create(0.3f, engine::Vec2(landingX, landingY))));
    // It lands at the size of the card stars, with a few beats on the way.
    StarEffect->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.05f),
        engine::Spawn::create(engine::FadeIn::create(0.5f), ScaleToDesign(0.4f, kCardStarScale, kCardStarScale)),
        engine::DelayTime::create(0.05f), ScaleToDesign(0.2f, 1.75f, 1.75f), ScaleToDesign(0.03f, 1.44f, 1.44f),
        ScaleToDesign(0.2f, 1.65f, 1.65f), ScaleToDesign(0.03f, 1.44f, 1.44f), ScaleToDesign(0.2f, 1.55f, 1.55f),
        ScaleToDesign(0.03f, 1.44f, 1.44f), ScaleToDesign(0.2f, 1.5f, 1.5f), ScaleToDesign(0.03f, 1.44f, 1.44f)));
}

// Looks the due row up again instead of carrying it over; if onExit has emptied the list, nothing
// is written and only the dimming is lifted.
void ArenaMap::CommitStep() {
    // The new count is kept, and the star left on the card, only once the
    // database holds it; a failed write lets the star come again next visit.
    // Either way the screen is not left dimmed.
    if (const std::optional<int> due = DueStarRow(ListDataArena)) {
        DataArena& row = ListDataArena[static_cast<size_t>(*due)];
        const int stars = StarsAfterStarUp(row);
        if (ApplyArenaStar(*due, stars)) {
            // Keeps the loaded row in step with the database, so the pop-up counts the new star.
            // On the card, StarEffect itself stays where it landed as that star.
            row.MapsStar = stars;
        } else {
            StarEffect->runAction(engine::FadeTo::create(kDimFade, 0));
            ShowNotSavedNotice();
        }
    }
    BgBlack->runAction(engine::FadeTo::create(kDimFade, 0));
    BgBlackLevel->runAction(engine::FadeTo::create(kDimFade, 0));
}
