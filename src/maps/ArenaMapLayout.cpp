// The pictures lying on the three cards and the two dim layers.
#include "common/DesignNodes.h"
#include "engine/Sprite.h"
#include "maps/ArenaMap.h"
#include "maps/MapNotSaved.h"

using namespace design_nodes;

namespace {
constexpr float kCardStarScale = 1.44f;
constexpr float kStarEffectScale = 10.0f;
constexpr int kStarEffectZ = 200;
constexpr int kDimZ = 100;
constexpr int kNoticeZ = 400;
// Where the Normal and Legend stars wait with their cards before the entrance.
constexpr float kOffLeftX = 667 - 1500;
constexpr float kOffRightX = 667 + 1500;
}  // namespace

const std::array<engine::Sprite*, kArenaStarSlots>& ArenaMap::StarsOf(int row) const {
    return row == 0 ? StarNormal : row == 1 ? StarExtreme : StarLegend;
}

const std::array<engine::Sprite*, kArenaEnemiesPerCard>& ArenaMap::EnemiesOf(int row) const {
    return row == 0 ? EnemyNormal : row == 1 ? EnemyExtreme : EnemyLegend;
}

void ArenaMap::CreateText() {
    std::array<engine::Sprite*, kArenaEnemiesPerCard>* enemies[kArenaDifficulties] = {&EnemyNormal, &EnemyExtreme,
                                                                                      &EnemyLegend};
    for (int card = 0; card < kArenaDifficulties; ++card) {
        const ArenaCard& look = ArenaCards()[static_cast<size_t>(card)];
        for (int place = 1; place <= kArenaEnemiesPerCard; ++place) {
            const bool left = place <= 4;
            engine::Sprite* enemy = AddSprite(this, left ? look.enemyLeft : look.enemyRight, EnemyPlaceX(place),
                                              left ? look.enemyLeftY : look.enemyRightY, 0, 0);
            enemy->setOpacity(0);
            (*enemies[card])[static_cast<size_t>(place - 1)] = enemy;
        }
    }
    std::array<engine::Sprite*, kArenaStarSlots>* stars[kArenaDifficulties] = {&StarNormal, &StarExtreme, &StarLegend};
    for (int card = 0; card < kArenaDifficulties; ++card) {
        // A difficulty the list has no row for shows no star.
        const int shown = card < static_cast<int>(ListDataArena.size())
                              ? CardStarsShown(ListDataArena[static_cast<size_t>(card)].MapsStar)
                              : 0;
        for (int slot = 1; slot <= kArenaStarSlots; ++slot) {
            const float x = card == 0 ? kOffLeftX : card == 1 ? StarSlotX(slot) : kOffRightX;
            engine::Sprite* star = AddSprite(this, "Hero1Sao.png", x, ArenaCards()[static_cast<size_t>(card)].starRowY,
                                             kCardStarScale, kCardStarScale);
            star->setOpacity(0);
            if (slot > shown) star->setVisible(false);
            (*stars[card])[static_cast<size_t>(slot - 1)] = star;
        }
    }
    StarEffect = AddSprite(this, "Hero1Sao.png", 167, 384, kStarEffectScale, kStarEffectScale, kStarEffectZ);
    StarEffect->setOpacity(0);
}

void ArenaMap::CreateMessage() {
    BgBlack = AddSprite(this, "BgBlack.png", 667, 384, 1, 20, kDimZ);
    BgBlack->setVisible(false);
    BgBlack->setOpacity(100);
    BgBlackLevel = AddSprite(this, "BgBlack.png", 667, 384, 1, 20, kDimZ);
    BgBlackLevel->setVisible(false);
    // The screen has no box of its own: this one only tells of a write that
    // did not land, over the pop-up and the star-up.
    MessageBoxStyle style = MapScreenMessageStyle();
    style.dimZ = style.panelZ = kNoticeZ;
    style.menuZ = kNoticeZ + 10;
    BuildOkBox(Notice, this, style, [this] { NoticeOkClick(); });
}
