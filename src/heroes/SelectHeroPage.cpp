/*
 * Builds the hero page's nodes and redraws them for the hero at IndexHero. GetSortData orders the
 * list and picks the index, the Create methods make the nodes once, and the arrow handlers move
 * the index and call ChangeData. ChangeData first hides everything that depends on the hero, then
 * turns on only what the rules functions choose, so the nodes must exist before it runs. Buttons
 * are shown and hidden through Holds, while plain sprites and labels are switched directly.
 */
#include "common/DesignNodes.h"
#include "common/PlainName.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "heroes/SelectHero.h"

using namespace design_nodes;

namespace {
// Card centres stand 230 apart. Index 2 (x = 667) is the middle card, the one that shows the hero
// at IndexHero.
constexpr float kCardX[5] = {207, 437, 667, 897, 1127};
constexpr float kCardY = 468;
// The outfit layers stand this far right of and below a card's portrait.
constexpr float kOutfitDx = 11.2f;
constexpr float kOutfitY = 418.5f;
// The action captions draw above the price tags, since both overlap the middle card.
constexpr int kActionZ = 12;
constexpr int kPriceZ = 11;
}  // namespace

// Rebuilding SortedHeroes invalidates any pointer taken earlier from ShownHero. If LastHero is not
// in the list, IndexHero keeps its old value.
void SelectHero::GetSortData() {
    SortedHeroes = SortHeroes(AllHeroes);
    IndexHero = CurrentIndexOf(SortedHeroes, LastHero, IndexHero);
    // The fallback index may point at a different hero, so the name is checked again; without a
    // match CurrentHero stays as it was.
    if (const DataHero* hero = ShownHero(); hero != nullptr && hero->HeroName == LastHero) CurrentHero = *hero;
}

// Points into SortedHeroes, so use the result before that list is rebuilt. Null covers an empty
// list as well as an index outside it.
const DataHero* SelectHero::ShownHero() const {
    if (IndexHero < 0 || IndexHero >= static_cast<int>(SortedHeroes.size())) return nullptr;
    return &SortedHeroes[static_cast<size_t>(IndexHero)];
}

// The leading :: reaches the free function in the rules; inside the class the bare name would find
// this member instead.
std::string SelectHero::ImageHero(const std::string& name) const {
    return ::ImageHero(AllHeroes, DataMaps, name);
}

// True means the hero is still locked, so callers negate it to learn whether the hero is owned.
bool SelectHero::CheckLockHero(const std::string& name) const {
    return ::CheckLockHero(AllHeroes, name);
}

bool SelectHero::CheckLockHeroByMap(const std::string& name) const {
    return ::CheckLockHeroByMap(AllHeroes, DataMaps, name);
}

void SelectHero::CreateText() {
    BgSelectHero = AddSprite(this, "BgSelectHero.png", 667, 416);
    BgTitle = AddSprite(this, "Bgtitle.png", 167, 736);
    LbTitle = AddLabel(this, "fonts/GoldFont.fnt", "Select Hero", 167, 736, 0.8f, 0.65f);
    BgInfo = AddSprite(this, "BgInfo.png", 667, 178);
    BgInfoCharacter = AddSprite(this, "BgInfoCharacter.png", 667, 178, 1.1f, 1.35f);
    for (float x : kCardX) AddSprite(this, "effectSelect.png", x, 421);
    EffectSelected = AddSprite(this, "effectSelected.png", 667, 491);
    // Fades out over 0.7 s, then jumps back to full within 0.1 s, for as long as the sprite lives.
    EffectSelected->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.7f, 0), engine::FadeTo::create(0.1f, 255))));
    const char* placeholders[5] = {"UnknowSelect.png", "RellanSelect.png", "DraskoSelect.png", "TavikSelect.png",
                                   "UnknowSelect.png"};
    for (int card = 0; card < 5; ++card)
        HeroSprites.push_back(AddSprite(this, placeholders[card], kCardX[card], kCardY));

    // Trousers, shirt, hair: the hair draws on top.
    if (!EditHeroes.empty()) {
        // Only the first outfit row is used.
        const DataEditHero& outfit = EditHeroes.front();
        // Returns null for a piece named "No" or when no sprite could be made, so SpPant, SpShirt
        // and SpHair may each be null and must be checked before use.
        auto layer = [this](const std::string& piece) -> engine::Sprite* {
            if (piece == "No") return nullptr;
            engine::Sprite* sprite = nullptr;
            // The name becomes part of a file name, so only a plain one is used to load frames.
            if (IsPlainName(piece)) {
                // The frames must be in the cache before a sprite can be created from a frame
                // name.
                engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(piece + ".plist");
                sprite = engine::Sprite::createWithSpriteFrameName(piece + "_luyenluc_00.png");
            } else {
                sprite = MissingOutfitSprite(piece, "SelectHero");
            }
            if (sprite == nullptr) return nullptr;
            PlaceAtPoint(sprite, kCardX[2] + kOutfitDx, kOutfitY);
            Scale(sprite, 1.5f, 1.5f);
            addChild(sprite);
            // Stays hidden until ChangeData finds the card that wears the outfit.
            sprite->setVisible(false);
            return sprite;
        };
        SpPant = layer(outfit.Pant);
        SpShirt = layer(outfit.Shirt);
        SpHair = layer(outfit.Hair);
    }

    // The three captions and "Locked" share one spot on the middle card; ShowAction decides which
    // is seen.
    SpSelect = AddSprite(this, "SelectedHero.png", 667, 444, 1, 1, kActionZ);
    SpUnlock = AddSprite(this, "UnlockHero.png", 667, 444, 1, 1, kActionZ);
    SpFight = AddSprite(this, "FightBt.png", 667, 444, 1, 1, kActionZ);
    LbLocked = AddLabel(this, "fonts/GrayFont.fnt", "Locked", 667, 444, 1.3f, 1.25f, kCentre, kActionZ);
    IconPriceGem = AddSprite(this, "GemBar.png", 732, 486, 0.9f, 0.9f, kPriceZ);
    IconPriceHonor = AddSprite(this, "StarBar.png", 732, 403, 0.9f, 0.9f, kPriceZ);
    LbPriceGems = AddLabel(this, "fonts/GreenFont.fnt", "100", 707, 480, 0.8f, 0.75f, kMiddleRight, kPriceZ);
    LbPriceHonors = AddLabel(this, "fonts/GoldFont.fnt", "1000", 707, 400, 0.8f, 0.75f, kMiddleRight, kPriceZ);
    // The casts give the list a single element type, which the mixed sprites and labels would not
    // have by themselves.
    for (engine::Node* node : {static_cast<engine::Node*>(SpSelect), static_cast<engine::Node*>(SpUnlock),
                               static_cast<engine::Node*>(SpFight), static_cast<engine::Node*>(LbLocked),
                               static_cast<engine::Node*>(IconPriceGem), static_cast<engine::Node*>(IconPriceHonor),
                               static_cast<engine::Node*>(LbPriceGems), static_cast<engine::Node*>(LbPriceHonors)}) {
        node->setVisible(false);
    }
}

// Fills the labels from CurrentHero, so GetSortData has to run first. ChangeData later replaces
// the values and leaves the captions alone.
void SelectHero::CreateHeroDetail() {
    const HeroStatTexts texts = StatTextsOf(CurrentHero);
    const char* gold = "fonts/GoldFont.fnt";
    const char* white = "fonts/WhiteFont.fnt";
    const char* green = "fonts/GreenFont.fnt";
    LbLevel = AddLabel(this, gold, texts.level, 539, 241, 0.65f, 0.5f, kMiddleLeft);
    LbGrowUp = AddLabel(this, white, "GrowUp", 797, 241, 0.5f, 0.45f, kMiddleRight);
    // The first three members are references to the class's pointers, so assigning through a row
    // sets LbAtk and the others. The text references stay valid because texts outlives the rows.
    struct Row {
        engine::Label*& name;
        engine::Label*& value;
        engine::Label*& grow;
        const char* caption;
        const std::string& valueText;
        const std::string& growText;
        float y;
    };
    const Row rows[] = {
        {LbAtkName, LbAtk, LbAtkGrow, "ATK", texts.atk, texts.atkGrow, 204},
        {LbDefName, LbDef, LbDefGrow, "DEF", texts.def, texts.defGrow, 174},
        {LbHpName, LbHp, LbHpGrow, "HP", texts.hp, texts.hpGrow, 149},
        {LbKiName, LbKi, LbKiGrow, "KI", texts.ki, texts.kiGrow, 124},
        {LbCritName, LbCrit, LbCritGrow, "CRIT", texts.crit, texts.critGrow, 99},
    };
    for (const Row& row : rows) {
        row.name = AddLabel(this, white, row.caption, 539, row.y, 0.45f, 0.4f, kMiddleLeft);
        row.value = AddLabel(this, gold, row.valueText, 603, row.y, 0.5f, 0.45f, kMiddleLeft);
        row.grow = AddLabel(this, green, row.growText, 797, row.y, 0.5f, 0.45f, kMiddleRight);
    }
}

// Clears the page for ShowAction, which only turns things on. LbLocked is not touched here because
// ShowAction sets it either way.
void SelectHero::ResetButton() {
    Holds.Show(BtSelect, false);
    SpSelect->setVisible(false);
    Holds.Show(BtUnlock, false);
    SpUnlock->setVisible(false);
    // Without a slot panel the remove, fight and slot controls below play no part and are left
    // alone.
    if (SlotCount(ModeGame) == 0) return;
    Holds.Show(BtRemove, false);
    SpRemove->setVisible(false);
    Holds.Show(BtFight, false);
    SpFight->setVisible(false);
    Holds.Show(BtRemoveSlot, false);
    ResetBgSelect();
}

void SelectHero::HideHeroSpirte() {
    for (engine::Sprite* card : HeroSprites) card->setVisible(false);
}

// Expects ResetButton to have run, otherwise the previous hero's button would stay visible beside
// the new one.
void SelectHero::ShowAction(PageAction action) {
    switch (action) {
        case PageAction::Select:
            Holds.Show(BtSelect, true);
            SpSelect->setVisible(true);
            break;
        case PageAction::Remove:
            Holds.Show(BtRemove, true);
            SpRemove->setVisible(true);
            break;
        case PageAction::Fight:
            Holds.Show(BtFight, true);
            SpFight->setVisible(true);
            break;
        case PageAction::Unlock:
            Holds.Show(BtUnlock, true);
            SpUnlock->setVisible(true);
            break;
        // A locked hero gets no button, only the label set after the switch.
        case PageAction::Locked:
            break;
    }
    LbLocked->setVisible(action == PageAction::Locked);
}

// The order matters: prices, buttons, cards and outfit are hidden first, so nothing from the
// previous hero remains when the new one fills in only its own parts.
void SelectHero::ChangeData() {
    ShowMoney(false, true);
    ResetButton();
    HideHeroSpirte();
    for (engine::Sprite* layer : {SpPant, SpShirt, SpHair}) {
        if (layer != nullptr) layer->setVisible(false);
    }
    const StripLayout strip = StripFor(IndexHero, static_cast<int>(SortedHeroes.size()));
    // Arrows are only ever hidden here; the tap handlers show both again before calling this.
    if (strip.hideLeft) Holds.Show(BtTapLeft, false);
    if (strip.hideRight) Holds.Show(BtTapRight, false);

    const DataHero* hero = ShownHero();
    // With no hero to show, the stat texts are blanked and the method stops before anything reads
    // a hero. ShowAction is skipped, so "Locked" is hidden by hand.
    if (hero == nullptr) {
        LbLocked->setVisible(false);
        for (engine::Label* label :
             {LbLevel, LbAtk, LbAtkGrow, LbDef, LbDefGrow, LbHp, LbHpGrow, LbKi, LbKiGrow, LbCrit, LbCritGrow}) {
            label->setString("");
        }
        return;
    }
    const bool owned = !CheckLockHero(hero->HeroName);
    // The slot marks follow the shown hero only when it is owned, and are set after ResetButton
    // has reset the slot backgrounds.
    if (owned && IsTwoHeroMode(ModeGame)) SetSelect2Play(hero->HeroName);
    if (owned && IsTeamMode(ModeGame)) SetSelectTeam(hero->HeroName);
    ShowAction(ChoosePageAction(ModeGame, owned, CheckLockHeroByMap(hero->HeroName), PanelNames(), hero->HeroName));

    const HeroStatTexts texts = StatTextsOf(*hero);
    LbLevel->setString(texts.level);
    LbAtk->setString(texts.atk);
    LbAtkGrow->setString(texts.atkGrow);
    LbDef->setString(texts.def);
    LbDefGrow->setString(texts.defGrow);
    LbHp->setString(texts.hp);
    LbHpGrow->setString(texts.hpGrow);
    LbKi->setString(texts.ki);
    LbKiGrow->setString(texts.kiGrow);
    LbCrit->setString(texts.crit);
    LbCritGrow->setString(texts.critGrow);

    for (size_t card = 0; card < strip.cards.size(); ++card) {
        // Cards past either end of the list have no position and stay hidden. With three heroes
        // and IndexHero 0, cards 2, 3 and 4 show heroes 0, 1 and 2.
        if (!strip.cards[card]) continue;
        HeroSprites[card]->setTexture(ImageHero(SortedHeroes[static_cast<size_t>(*strip.cards[card])].HeroName));
        HeroSprites[card]->setVisible(true);
    }
    // The outfit follows the hero at list position 0 through the strip. At IndexHero 2 that hero
    // is on card 0, so x is 207 + 11.2 = 218.2; from IndexHero 3 on it is out of view and the
    // layers stay hidden.
    if (strip.outfitCard) {
        for (engine::Sprite* layer : {SpPant, SpShirt, SpHair}) {
            if (layer == nullptr) continue;
            PlaceAtPoint(layer, kCardX[*strip.outfitCard] + kOutfitDx, kOutfitY);
            layer->setVisible(true);
        }
    }
}

// Puts everything back in the two-row layout first, since an earlier gems-only call may have moved
// the gem row. Without withHonors the honors row keeps its visibility, so hiding both rows takes
// (false, true).
void SelectHero::ShowMoney(bool show, bool withHonors) {
    PlaceAtPoint(IconPriceGem, 732, 486);
    PlaceAtPoint(IconPriceHonor, 732, 403);
    PlaceAtPoint(LbPriceGems, 707, 480);
    PlaceAtPoint(LbPriceHonors, 707, 400);
    PlaceAtPoint(BtGemCost, 667, 484);
    PlaceAtPoint(BtHonorCost, 667, 404);
    if (withHonors) {
        Holds.Show(BtHonorCost, show);
        IconPriceHonor->setVisible(show);
        LbPriceHonors->setVisible(show);
    } else {
        // A lone gem price sits midway between the two rows: the button goes to 444, halfway
        // between 484 and 404.
        PlaceAtPoint(IconPriceGem, 732, 445);
        PlaceAtPoint(LbPriceGems, 707, 439);
        PlaceAtPoint(BtGemCost, 667, 444);
    }
    Holds.Show(BtGemCost, show);
    IconPriceGem->setVisible(show);
    LbPriceGems->setVisible(show);
}

void SelectHero::TapLeftClick() {
    PlayClick();
    // Once the page is being left, a tap still clicks but no longer changes the hero.
    if (leaving_.Taken()) return;
    IndexHero = ClampIndex(IndexHero - 1, static_cast<int>(SortedHeroes.size()));
    // Both arrows come back before ChangeData hides the one at an end. Going from index 1 to 0
    // shows both, then removes the left one; without this an arrow once hidden would never return.
    Holds.Show(BtTapLeft, true);
    Holds.Show(BtTapRight, true);
    ChangeData();
}

void SelectHero::TapRightClick() {
    PlayClick();
    if (leaving_.Taken()) return;
    // The clamp keeps a tap at the end harmless: with three heroes, index 2 stays 2.
    IndexHero = ClampIndex(IndexHero + 1, static_cast<int>(SortedHeroes.size()));
    Holds.Show(BtTapLeft, true);
    Holds.Show(BtTapRight, true);
    ChangeData();
}
