// The combo and transformation tip panels of the transition screen.

#include <array>

#include "battle/DDirect.h"
#include "battle/DDirectNodes.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

// Used for both directions, so the combo panel appears and disappears at the same speed.
constexpr float kComboFade = 0.3f;

}  // namespace

void DDirect::CreateTipsCombo() {
    // Holds the addresses of the label fields, so that one loop can create the labels and store
    // them in the screen's members.
    struct Row {
        engine::Label** Title;
        const char* TitleText;
        engine::Label** Req;
        const char* ReqText;
        float TitleY;
    };
    const std::array<Row, 4> rows = {{
        {&LbCombo1, "Combo 1", &LbReqCombo1, "Req: Need Hero Lv.1", 604},
        {&LbCombo2, "Combo 2", &LbReqCombo2, "Req: Need Hero Lv.10", 504},
        {&LbCombo3, "Combo 3", &LbReqCombo3, "Req: Need Hero Lv.20", 404},
        {&LbComboSpec, "Combo Spec", &LbReqComboSpec, "Req: Need Hero Lv.30", 304},
    }};
    // Moving the anchor to the left edge makes x 150 the point where each text begins, so texts of
    // different lengths line up.
    for (const Row& row : rows) {
        *row.Title = AddTipLabel(this, "fonts/ComboFont.fnt", row.TitleText, 150, row.TitleY, 0.65f, 0.65f, 0, 2);
        *row.Req = AddTipLabel(this, "fonts/WhiteFont.fnt", row.ReqText, 150, row.TitleY - 40, 0.65f, 0.65f, 0, 2);
        (*row.Title)->setAnchorPoint(engine::Vec2(0, 0.5f));
        (*row.Req)->setAnchorPoint(engine::Vec2(0, 0.5f));
    }

    // Each row: its "F.png" keys, then one "C.png"; the k-th key at x = 507 + 100 k.
    const std::array<std::vector<engine::Sprite**>, 4> keys = {{
        {&Combo1Key1, &Combo1Key2, &Combo1Key3},
        {&Combo2Key1, &Combo2Key2, &Combo2Key3, &Combo2Key4},
        {&Combo3Key1, &Combo3Key2, &Combo3Key3, &Combo3Key4, &Combo3Key5},
        {&ComboSpecKey1, &ComboSpecKey2, &ComboSpecKey3, &ComboSpecKey4, &ComboSpecKey5, &ComboSpecKey6},
    }};
    // The index r is used for both tables, so keys and rows must list the combos in the same
    // order.
    for (size_t r = 0; r < keys.size(); ++r) {
        // Halfway between the title and its requirement line: in the first row they stand at 604
        // and 564, the keys at 584.
        const float y = rows[r].TitleY - 20;
        for (size_t k = 0; k < keys[r].size(); ++k) {
            // The last key of a row gets the other picture and a larger scale. Combo 2 has four
            // keys: three at x 607, 707 and 807, then the closing one at 907.
            const bool last = k + 1 == keys[r].size();
            const float scale = last ? 0.6f : 0.4f;
            *keys[r][k] = AddTipSprite(this, last ? "C.png" : "F.png", 507 + 100.0f * static_cast<float>(k + 1), y,
                                       scale, scale, 0, 2);
        }
    }
}

void DDirect::ShowTipsCombo(bool show) {
    // The 26 entries are 8 labels and 18 keys (3 + 4 + 5 + 6). A node added to the panel must be
    // listed here too, or it stays at opacity 0.
    const std::array<engine::Node*, 26> nodes = {
        LbCombo1,       LbReqCombo1,   LbCombo2,      LbReqCombo2,   LbCombo3,      LbReqCombo3, LbComboSpec,
        LbReqComboSpec, Combo1Key1,    Combo1Key2,    Combo1Key3,    Combo2Key1,    Combo2Key2,  Combo2Key3,
        Combo2Key4,     Combo3Key1,    Combo3Key2,    Combo3Key3,    Combo3Key4,    Combo3Key5,  ComboSpecKey1,
        ComboSpecKey2,  ComboSpecKey3, ComboSpecKey4, ComboSpecKey5, ComboSpecKey6,
    };
    for (engine::Node* node : nodes) {
        // Also covers a list shorter than the array size, since the remaining slots are filled
        // with null.
        if (node == nullptr) continue;
        node->runAction(engine::FadeTo::create(kComboFade, show ? 255 : 0));
    }
}

void DDirect::CreateTipsTransform() {
    // The sheets must be in the cache before the sprites below look up their frames by name.
    // onExit empties the cache again.
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet :
         {"tavikVX4.plist", "tavikVX5.plist", "draskoVX4.plist", "draskoVX5.plist", "EffectChar.plist"}) {
        cache.addSpriteFramesWithFile(sheet);
    }
    TipHero1 = AddTipFrameSprite(this, "tavikVX4_luyenluc_00.png", 217, 374, 1, 1, 0, 2);
    TipHero2 = AddTipFrameSprite(this, "tavikVX5_luyenluc_00.png", 517, 374, 1, 1, 0, 2);
    // The negative x scale mirrors the right-hand pair. Their auras are mirrored as well, with the
    // offset reversed: 5 to the left of the first two heroes, 5 to the right of these.
    TipHero3 = AddTipFrameSprite(this, "draskoVX4_luyenluc_00.png", 817, 374, -1, 1, 0, 2);
    TipHero4 = AddTipFrameSprite(this, "draskoVX5_luyenluc_00.png", 1117, 374, -1, 1, 0, 2);
    TipAura1 = AddTipFrameSprite(this, "KhiLuyen_04.png", 212, 424, 1.15f, 1.15f, 180, 3);
    TipAura2 = AddTipFrameSprite(this, "KhiLuyen_04.png", 512, 424, 1.15f, 1.15f, 180, 3);
    TipAura3 = AddTipFrameSprite(this, "KhiLuyen_04.png", 822, 424, -1.15f, 1.15f, 180, 3);
    TipAura4 = AddTipFrameSprite(this, "KhiLuyen_04.png", 1122, 424, -1.15f, 1.15f, 180, 3);

    engine::Animation* aura = engine::Animation::create();
    // The name is built with a fixed 0 before the number, so it fits single-digit frames only.
    // Eight frames at 0.1 s each make a loop of 0.8 s.
    for (int i = 0; i < 8; ++i) aura->addSpriteFrameWithName("KhiLuyen_0" + std::to_string(i) + ".png");
    aura->setDelayPerUnit(0.1f);
    for (engine::Sprite* sprite : {TipAura1, TipAura2, TipAura3, TipAura4}) {
        // The auras are created at opacity 180 and never fade, so the visible flag is what hides
        // them until the panel is shown. Their loops all start here and therefore stay in step.
        sprite->setVisible(false);
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(aura)));
    }
}

void DDirect::ShowTipsTransform(bool show) {
    const std::array<engine::Sprite*, 4> auras = {TipAura1, TipAura2, TipAura3, TipAura4};
    if (show) {
        // One hero carries the callback for all four auras, because the four fades last the same
        // 0.2 s. The array is captured by copy, since the local one is gone when the callback
        // runs.
        TipHero1->runAction(engine::Sequence::create(engine::FadeIn::create(0.2f), engine::CallFunc::create([auras] {
                                                         for (engine::Sprite* aura : auras) aura->setVisible(true);
                                                     })));
        for (engine::Sprite* hero : {TipHero2, TipHero3, TipHero4}) hero->runAction(engine::FadeIn::create(0.2f));
        return;
    }
    // The auras vanish at once, while the heroes take 0.5 s to fade.
    for (engine::Sprite* aura : auras) aura->setVisible(false);
    for (engine::Sprite* hero : {TipHero1, TipHero2, TipHero3, TipHero4})
        hero->runAction(engine::FadeOut::create(0.5f));
}
