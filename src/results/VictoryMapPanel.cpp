// The result panel: its nodes, and the slide-ins of the hero rows and of the
// money and drop panels.

#include "common/DesignSize.h"
#include "common/NumberText.h"
#include "common/SettingsKeys.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "results/VictoryMap.h"

namespace {

constexpr float kSlideTime = 0.2f;
constexpr float kPopTime = 0.2f;

engine::Label* MakeLabel(engine::Node* screen, const char* font, const std::string& text, engine::Vec2 anchor) {
    engine::Label* label = engine::Label::createWithBMFont(font, text);
    label->setAnchorPoint(anchor);
    label->setOpacity(0);
    screen->addChild(label, 0);
    return label;
}

engine::Sprite* MakeSprite(engine::Node* screen, const std::string& picture, uint8_t opacity = 0) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setOpacity(opacity);
    screen->addChild(sprite, 0);
    return sprite;
}

// Creates a bar that is filled along one axis. The midpoint is the edge it grows from and the
// change rate is the axis that changes: horizontal bars grow from the left, so 25 percent shows
// the left quarter, and vertical ones grow from the bottom up.
engine::ProgressTimer* MakeBar(engine::Node* screen, const char* picture, bool vertical, float percent,
                               uint8_t opacity) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setMidpoint(vertical ? engine::Vec2(1, 0) : engine::Vec2(0, 0));
    bar->setBarChangeRate(vertical ? engine::Vec2(0, 1) : engine::Vec2(1, 0));
    bar->setPercentage(percent);
    bar->setOpacity(opacity);
    screen->addChild(bar, 0);
    return bar;
}

// One moving node of a hero row: its scale, where it starts and ends, and the
// opacity it fades to.
struct RowMove {
    float ScaleX, ScaleY;
    float StartX, StartY, EndX, EndY;
    uint8_t Opacity;
};

// Scales and places a node, then fades and moves it in after `delay`.
void SlideIn(engine::Node* node, const RowMove& m, float delay, bool move = true) {
    const DesignSize frame = DesignSize::Current();
    node->setScale(frame.ScaleX(m.ScaleX), frame.ScaleY(m.ScaleY));
    node->setPosition(frame.Point(m.StartX, m.StartY));
    // Without a move the node is placed but keeps the opacity it has, which is 0 for labels made
    // by MakeLabel.
    if (!move) return;
    auto spawn = engine::Spawn::create(engine::FadeTo::create(kSlideTime, m.Opacity),
                                       engine::MoveTo::create(kSlideTime, frame.Point(m.EndX, m.EndY)));
    if (delay > 0.0f) {
        node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), spawn));
    } else {
        node->runAction(spawn);
    }
}

// Puts a node at its place at scale 0 and pops it up to `scale` after `delay`.
void PopUp(engine::Node* node, float x, float y, float scaleX, float scaleY, float delay) {
    const DesignSize frame = DesignSize::Current();
    node->setPosition(frame.Point(x, y));
    // Scale 0 keeps the node out of sight during the delay, whatever its opacity.
    node->setScale(0);
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::FadeTo::create(kPopTime, 255), frame.ScaleTo(kPopTime, scaleX, scaleY))));
}

}  // namespace

// Creates the panel's nodes for four rows whatever the mode; the Effect methods later place just
// the rows the mode uses, and the rest stay at opacity 0. The nodes share z-order 0, so the order
// of creation decides what covers what: the background has to come first.
void VictoryMap::CreateText() {
    const DesignSize frame = DesignSize::Current();
    BackGround = MakeSprite(this, "nen1.png", 255);
    BackGround->setPosition(frame.Point(667, 384));
    BackGround->setScale(frame.ScaleX(1), frame.ScaleY(1));

    const engine::Vec2 middle(0.5f, 0.5f);
    for (size_t i = 0; i < 4; ++i) {
        // These are the records from before the battle was paid, so level and percentage show the
        // starting point that EffectExpLv counts up from.
        const DataHero& hero = Hero[i];
        const float progress = LevelProgress(hero);
        BgHeroBar[i] = MakeSprite(this, "BgBarVictory.png");
        if (const auto avatar = AvatarPicture(hero.HeroName)) {
            ImgAvatar[i] = MakeSprite(this, *avatar);
        } else {
            engine::log("VictoryMap: hero name \"%s\" is not a plain name, its avatar is drawn as missing",
                        hero.HeroName.c_str());
            // An empty sprite stands in, because the row methods hand ImgAvatar to SlideIn without
            // a null test.
            ImgAvatar[i] = engine::Sprite::create();
            ImgAvatar[i]->setOpacity(0);
            addChild(ImgAvatar[i], 0);
        }
        BarEmpty[i] = MakeBar(this, "EmptyBar.png", false, 100, 0);
        BarExp[i] = MakeBar(this, "HpBar.png", false, progress, 0);
        LbHeroLv[i] = MakeLabel(this, "fonts/PinkFont.fnt", "Lv." + std::to_string(hero.HeroLv), {0, 0.5f});
        // Made at full opacity yet unseen, because 0 percent draws nothing; EffectExpLv places and
        // fills it for a hero who gained a level.
        BarUp[i] = MakeBar(this, "Up.png", true, 0, 255);
        LbExpPercent[i] = MakeLabel(this, "fonts/GrayFont.fnt", PercentText(progress), middle);
        // A filler text: PayReward sets the real gain for four rows in the team mode and for two
        // in the others, which covers the rows those modes slide in.
        LbExpAdd[i] = MakeLabel(this, "fonts/GreenFont.fnt", "+900Exp", middle);
        LbNewSkill[i] = MakeLabel(this, "fonts/ComboFont.fnt", "New Skill", middle);
    }
    BgRewardBar = MakeSprite(this, "BgBarVictory.png");
    LbReward = MakeLabel(this, "fonts/GreenFont.fnt", "Reward", middle);
    ImgHonor = MakeSprite(this, "HonorShop1.png");
    LbHonor = MakeLabel(this, "fonts/GoldFont.fnt", "100", middle);
    ImgGem = MakeSprite(this, "GemShop1.png");
    LbGem = MakeLabel(this, "fonts/GreenFont.fnt", "100", middle);
    BgItemDropBar = MakeSprite(this, "BgBarVictory.png");
    LbItemDrop = MakeLabel(this, "fonts/GreenFont.fnt", "ItemDrop", middle);

    LbNotification = MakeLabel(this, "fonts/ComboFont.fnt", "Notification", middle);
    LbNotification->setScale(0);
    LbNotification->setVisible(false);

    ImgDropItem[0] = MakeSprite(this, "WhiteArmor1Sao.png");
    ImgDropItem[1] = MakeSprite(this, "GoldGlove1Sao.png");
    // PayReward shows a drop again when the reward names a picture for it. EffectDropItem can
    // therefore animate a slot without a drop and nothing appears.
    for (engine::Sprite* drop : ImgDropItem) drop->setVisible(false);

    ImgVictory = MakeSprite(this, "Victory.png");
    ImgVictory->setPosition(frame.Point(667, -116));
    ImgVictory->setScale(0);

    // StepStars repeats these coordinates as the landing points of the gold stars, so the two sets
    // have to change together.
    const float starX[] = {547, 667, 787};
    const float starY[] = {514, 539, 514};
    for (size_t i = 0; i < 3; ++i) {
        ImgBlackStar[i] = MakeSprite(this, "BlackStar.png");
        ImgBlackStar[i]->setPosition(frame.Point(starX[i], starY[i]));
        ImgBlackStar[i]->setScale(0);
    }
    // A separate loop, so that the gold stars are added after the black ones and drawn over them.
    // They wait at one common point and fly out from there.
    for (size_t i = 0; i < 3; ++i) {
        ImgGoldStar[i] = MakeSprite(this, "GoldStar.png");
        ImgGoldStar[i]->setPosition(frame.Point(667, 729));
        ImgGoldStar[i]->setScale(0);
        ImgGoldStar[i]->setVisible(false);
    }
}

void VictoryMap::Effect1Player() {
    const RowMove moves[] = {
        {1.0f, 2.3f, -283, 384, 137, 384, 200},    // row background
        {1.1f, 1.1f, -233, 544, 187, 544, 255},    // portrait
        {1.0f, 1.5f, -228, 354, 192, 354, 255},    // bar frame
        {1.0f, 1.5f, -228, 354, 192, 354, 255},    // experience bar
        {0.7f, 0.65f, -413, 394, 22, 394, 255},    // level
        {0.55f, 0.55f, -228, 354, 192, 354, 255},  // percentage
        {0.6f, 0.6f, -223, 394, 367, 394, 255},    // experience won
    };
    // Entry n here belongs to entry n of moves, so both lists need the same order and length.
    engine::Node* nodes[] = {BgHeroBar[0], ImgAvatar[0],    BarEmpty[0], BarExp[0],
                             LbHeroLv[0],  LbExpPercent[0], LbExpAdd[0]};
    // With the right edge as anchor, a longer gain grows to the left and still ends at x 367.
    LbExpAdd[0]->setAnchorPoint(engine::Vec2(1, 0.5f));
    for (size_t n = 0; n < 7; ++n) {
        // The arena pays no experience: its label stays out of sight.
        const bool move = n != 6 || ModeGame <= ModeSurvival;
        SlideIn(nodes[n], moves[n], 0, move);
    }
    // Only placed: at ten times its size and transparent, it waits for CheckUnlockSkill to shrink
    // it into view.
    SlideIn(LbNewSkill[0], {10, 10, 187, 604, 187, 604, 0}, 0, false);
    const DesignSize frame = DesignSize::Current();
    BarUp[0]->setScale(frame.ScaleX(0.9f), frame.ScaleY(0.9f));
}

void VictoryMap::Effect2Player() {
    // The moves of the upper row. Start and end differ by 420 in x for all seven nodes, so the row
    // keeps its shape while it slides.
    const RowMove moves[] = {
        {0.75f, 0.8f, -233, 504, 187, 504, 200},  {0.8f, 0.8f, -340, 504, 80, 504, 255},
        {0.61f, 1.17f, -158, 504, 262, 504, 255}, {0.61f, 1.17f, -158, 504, 262, 504, 255},
        {0.85f, 0.75f, -265, 547, 155, 547, 255}, {0.5f, 0.5f, -158, 503, 262, 503, 255},
        {0.6f, 0.55f, -153, 456, 267, 456, 255},
    };
    const DesignSize frame = DesignSize::Current();
    for (size_t row = 0; row < 2; ++row) {
        // The second row sits 240 lower: a portrait at y 504 becomes 264.
        const float dy = -240.0f * static_cast<float>(row);
        engine::Node* nodes[] = {BgHeroBar[row], ImgAvatar[row],    BarEmpty[row], BarExp[row],
                                 LbHeroLv[row],  LbExpPercent[row], LbExpAdd[row]};
        for (size_t n = 0; n < 7; ++n) {
            RowMove m = moves[n];
            m.StartY += dy;
            m.EndY += dy;
            SlideIn(nodes[n], m, 0.2f * static_cast<float>(row));
        }
        SlideIn(LbNewSkill[row], {9, 9, 80, 544 + dy, 80, 544 + dy, 0}, 0, false);
        // Only the scale is set here; the position depends on the width of the level text and is
        // set in EffectExpLv.
        BarUp[row]->setScale(frame.ScaleX(0.9f), frame.ScaleY(0.9f));
    }
}

void VictoryMap::Effect4Player() {
    const DesignSize frame = DesignSize::Current();
    for (size_t row = 0; row < 4; ++row) {
        // Row centres at 619, 462, 305 and 148.
        const float y = 619.0f - 157.0f * static_cast<float>(row);
        const RowMove moves[] = {
            {0.75f, 0.55f, -233, y, 187, y, 200},
            {0.62f, 0.62f, -343, y, 77, y, 255},
            {0.63f, 1.1f, -168, y, 252, y, 255},
            {0.63f, 1.1f, -168, y, 252, y, 255},
            {0.75f, 0.65f, -278, y + 35, 142, y + 35, 255},
            {0.45f, 0.45f, -168, y - 1, 252, y - 1, 255},
            {0.5f, 0.45f, -173, y - 40, 247, y - 40, 255},
        };
        engine::Node* nodes[] = {BgHeroBar[row], ImgAvatar[row],    BarEmpty[row], BarExp[row],
                                 LbHeroLv[row],  LbExpPercent[row], LbExpAdd[row]};
        // Rows start 0.2 s apart, so the last one starts at 0.6 s and stands at 0.8 s, before the
        // experience count that Effect starts 1 s after StepRows.
        for (size_t n = 0; n < 7; ++n) SlideIn(nodes[n], moves[n], 0.2f * static_cast<float>(row));
        SlideIn(LbNewSkill[row], {9, 9, 77, y + 25, 77, y + 25, 0}, 0, false);
        BarUp[row]->setScale(frame.ScaleX(0.7f), frame.ScaleY(0.7f));
    }
}

void VictoryMap::EffectDropItem(bool twoItems) {
    if (twoItems) {
        PopUp(ImgDropItem[0], 1047, 194, 0.7f, 0.7f, 1.0f);
        PopUp(ImgDropItem[1], 1237, 194, 0.7f, 0.7f, 1.0f);
    } else {
        PopUp(ImgDropItem[0], 1147, 199, 0.75f, 0.75f, 1.0f);
    }
    SlideIn(BgItemDropBar, {1.0f, 1.1f, 1617, 226, 1197, 226, 200}, 0);
    SlideIn(LbItemDrop, {0.9f, 0.8f, 1567, 329, 1147, 329, 255}, 0);
}

void VictoryMap::EffectReward(bool honorsAndGems, bool gemsPaid) {
    // Both currencies go side by side at x 1047 and 1237, a single one at 1147. Each number
    // follows its picture by 0.1 s.
    if (honorsAndGems) {
        PopUp(ImgHonor, 1047, 514, 0.7f, 0.7f, 0.8f);
        PopUp(LbHonor, 1047, 554, 0.8f, 0.75f, 0.9f);
        PopUp(ImgGem, 1237, 514, 0.7f, 0.7f, 0.8f);
        PopUp(LbGem, 1237, 554, 0.8f, 0.75f, 0.9f);
    } else if (gemsPaid) {
        PopUp(ImgGem, 1147, 519, 0.75f, 0.75f, 0.8f);
        PopUp(LbGem, 1147, 559, 0.8f, 0.75f, 0.9f);
    } else {
        // Also taken when neither flag is set; PayReward has hidden the honors where the reward
        // asks for it, and these pops then stay unseen.
        PopUp(ImgHonor, 1147, 519, 0.75f, 0.75f, 0.8f);
        PopUp(LbHonor, 1147, 559, 0.8f, 0.75f, 0.9f);
    }
    SlideIn(BgRewardBar, {1.0f, 1.1f, 1617, 542, 1197, 542, 200}, 0);
    SlideIn(LbReward, {0.9f, 0.8f, 1567, 649, 1147, 649, 255}, 0);
}
