// The eight cards of a page: ten nodes each, rebound by ChangeData.
#include "common/DesignNodes.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "maps/TeamMap.h"
#include "maps/TeamMapRules.h"

using namespace design_nodes;

namespace {
struct CardKind {
    const char* picture;  // or font
    const char* text;     // null for a sprite
    float dx;             // card 1's offset from the centre
    float dy;
    engine::Vec2 anchor;
    float sx;
    float sy;
    bool shown;
};
// In the order they are made, which is also their drawing order.
const CardKind kKinds[] = {
    {"MapTeam1.png", nullptr, -290, 238, kCentre, 1, 1, true},                            // card picture
    {"AvatarLock.png", nullptr, -500, 235, kCentre, 0.55f, 0.55f, true},                  // enemy portrait
    {"WhiteArmor1Sao.png", nullptr, -240, 220, kCentre, 0.36f, 0.36f, false},             // dropped item
    {"ExpBarText.png", nullptr, -350, 207, kCentre, 0.9f, 0.85f, false},                  // experience sign
    {"fonts/GoldFont.fnt", "100", -350, 234, kCentre, 0.62f, 0.57f, false},               // experience
    {"MapTeam0Star.png", nullptr, -220, 284, kCentre, 1, 1, true},                        // star strip
    {"fonts/GoldFont.fnt", "100", -55, 261, kMiddleRight, 0.62f, 0.57f, false},           // honors
    {"StarBar.png", nullptr, -35, 263, kCentre, 0.7f, 0.7f, false},                       // honors icon
    {"MapLock.png", nullptr, -80, 238, kCentre, 0.8f, 0.8f, true},                        // lock picture
    {"fonts/GrayFont.fnt", "This Map Is Locked", -290, 220, kCentre, 0.5f, 0.57f, true},  // lock label
};
constexpr float kColumnStep = 580;
constexpr float kRowStep = 150;
}  // namespace

void TeamMap::CreateText() {
    std::vector<engine::Sprite*>* sprites[] = {&ListImageMap, &ListIconMap, &ListItemDrop,  &ListExpText, nullptr,
                                               &ListStarMap,  nullptr,      &ListHonorIcon, &ListLockMap, nullptr};
    std::vector<engine::Label*>* labels[] = {nullptr, nullptr,      nullptr, nullptr, &ListLbExp,
                                             nullptr, &ListLbMoney, nullptr, nullptr, &ListLbLock};
    for (size_t kind = 0; kind < std::size(kKinds); ++kind) {
        const CardKind& look = kKinds[kind];
        for (int card = 0; card < kTeamCardsPerPage; ++card) {
            const float x = 667 + look.dx + kColumnStep * static_cast<float>(card / 4);
            const float y = 384 + look.dy - kRowStep * static_cast<float>(card % 4);
            engine::Node* node = nullptr;
            if (look.text != nullptr) {
                engine::Label* label = AddLabel(this, look.picture, look.text, x, y, look.sx, look.sy, look.anchor);
                labels[kind]->push_back(label);
                node = label;
            } else {
                engine::Sprite* sprite = AddSprite(this, look.picture, x, y, look.sx, look.sy);
                sprites[kind]->push_back(sprite);
                node = sprite;
            }
            node->setVisible(look.shown);
        }
    }
}
