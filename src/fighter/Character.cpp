// The fighter object: creation, held references, stats and skills,
// difficulty and the display helpers that keep its nodes together.

#include "fighter/Character.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "common/DesignSize.h"
#include "common/SettingsKeys.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"
#include "fighter/ActionHelpers.h"
#include "fighter/FighterRules.h"
#include "fighter/FighterTables.h"

using namespace fighter;

namespace {
// Time the two HP bars take to settle on new stats.
constexpr float kNewStatBarTime = 0.7f;
}  // namespace

// Collects everything that comes from outside (settings and table rows) and leaves the building to
// `create`, which works from given values alone. When the rows cannot be loaded the fighter gets
// empty lists of skills and outfits instead of failing.
Character* Character::createCharacter(const DataHero& hero, const std::string& heroClass, const engine::Vec2& position,
                                      bool isEnemy) {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    return create({hero, heroClass, position, isEnemy, settings.getIntegerForKey(kUserModeGame),
                   settings.getIntegerForKey(kUserLastTeamMap), settings.getBoolForKey(kUserMusic),
                   std::make_shared<const FighterRows>(LoadFighterRows().value_or(FighterRows{}))});
}

Character* Character::create(FighterInputs inputs) {
    auto* fighter = new (std::nothrow) Character();
    return engine::detail::finishCreate(fighter, fighter != nullptr && fighter->init(std::move(inputs)));
}

Character::~Character() {
    // A fighter that never entered a scene still holds its animations.
    ReleaseHeld();
}

// Assigning an empty Held drops every reference at once. Doing it again is harmless, which matters
// because both onExit and the destructor call this.
void Character::ReleaseHeld() {
    held_ = Held{};
}

void Character::onExit() {
    // The references and children must go before the purge below; otherwise their frames would
    // still count as used and stay cached.
    ReleaseHeld();
    removeAllChildren();
    // Only the frames and pictures no node or animation uses any more go:
    // other fighters on the screen keep theirs.
    engine::Director::getInstance()->purgeCachedData();
    unscheduleUpdate();
    engine::Sprite::onExit();
}

// ---------------------------------------------------------------------------
// Stats and skills

std::string Character::GetHeroName() const {
    return Hero.HeroName;
}
int Character::GetHeroId() const {
    return Hero.ID;
}
int Character::GetHeroLv() const {
    return Hero.HeroLv;
}
float Character::GetHeroPow() const {
    return Hero.Atk;
}
float Character::GetHeroDef() const {
    return Hero.Def;
}
float Character::GetHeroKi() const {
    return Hero.Ki;
}
// A fighter without a ki bar reads as 0 percent.
float Character::BarKiPercent() const {
    return BarKi != nullptr ? BarKi->getPercentage() : 0.0f;
}
float Character::GetHeroCrit() const {
    return Hero.Crit;
}
float Character::GetHeroHp() const {
    return HeroHp;
}
void Character::SetHeroHp(float hp) {
    hp_ = hp;
}

float Character::HpPercent() const {
    // A record without hit points shows an empty bar rather than NaN.
    return Hero.Hp > 0.0f ? HeroHp / Hero.Hp * 100.0f : 0.0f;
}

void Character::WriteHpText() {
    if (LbHp != nullptr) LbHp->setString(WholeNumberText(HeroHp));
}

// Multiplies the hero's stats for a new form. Each call works on the current values, so factors
// add up: 1.5 twice turns an Atk of 100 into 225.
void Character::SetNewStat(float factor, float plusHp, float minusHp) {
    // Must come before Hero.Hp is multiplied below, as NewFormHp is given the old maximum.
    hp_ = NewFormHp(Hero.Hp, factor, plusHp, minusHp);
    Hero.Atk *= factor;
    Hero.Def *= factor;
    Hero.Hp *= factor;
    Hero.Ki *= factor;
    // Taken after Hero.Hp has changed, so it is the share of the new maximum.
    const float percent = HpPercent();
    WriteHpText();
    for (engine::ProgressTimer* bar : {BarHp, BarLostHp}) {
        // Start and end are the same percent, so the bar holds the new share instead of sliding
        // from the old one. Each bar needs an action of its own, since an action runs on one node
        // at a time.
        if (bar != nullptr) bar->runAction(engine::ProgressFromTo::create(kNewStatBarTime, percent, percent));
    }
}

const std::vector<DataSkill>& Character::ListDataSkill() const {
    return rows_->skills;
}

const std::vector<DataEditHero>& Character::ListDataEditHero() const {
    return rows_->outfits;
}

// Besides returning the skills, this refills the hit points to the hero's maximum, so calling it
// in the middle of a fight heals the fighter. Enemies do not use the table rows; their skills come
// from EnemySkills.
std::vector<DataSkill> Character::GetDataHeroSkillByName() {
    hp_ = Hero.Hp;
    if (IsEnemy) return EnemySkills();
    std::vector<DataSkill> skills;
    for (const DataSkill& skill : rows_->skills) {
        if (skill.HeroUsed == Hero.HeroName) skills.push_back(skill);
    }
    return skills;
}

// "No" in the Unlock column is what GetClassHero counts as open. A position outside the list is
// simply not open, so callers may probe positions a hero does not have.
bool Character::CheckUnlockSkill(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= DataHeroSkill.size()) return false;
    return DataHeroSkill[static_cast<size_t>(index)].Unlock == "No";
}

std::string Character::GetClassHero() const {
    // Form skills sit at positions 4.. ("Class2" upward); the highest open one wins.
    const int top = IsSixFormHero(Hero.HeroName) ? 8 : 6;
    // The class number is the position less two: position 4 gives "Class2", 6 gives "Class4" and 8
    // gives "Class6". Searching downward finds the highest open form first; with none open the
    // fighter's own class is returned.
    for (int position = top; position >= 4; --position) {
        if (CheckUnlockSkill(position)) return "Class" + std::to_string(position - 2);
    }
    return HerosClass;
}

void Character::SetLbHeroSkill(const std::string& name) {
    if (LbHeroSkill != nullptr) LbHeroSkill->setString(name);
}

// ---------------------------------------------------------------------------
// Difficulty

void Character::SetAI(const std::string& difficulty) {
    const std::optional<Difficulty> found = LookUpDifficulty(difficulty, IsWideStage, ModeGame);
    // An unknown difficulty leaves the AI mode and the current deck as they were.
    if (!found) return;
    AIMode = found->aiMode;
    const ThinkShares& s = found->shares;
    InitThink(s[0], s[1], s[2], s[3], s[4]);
}

// Builds the shuffled deck of AI actions, where each share is the number of cards of its kind.
// Shares of 2, 0, 1, 0, 0 give two waits and one attack in random order. If the shares exceed
// kThinkDeckSize, the deck is cut off at that size and some cards are never dealt.
void Character::InitThink(int wait, int move, int attack, int charge, int skill) {
    AIControl = AIActionNone;
    Think.clear();
    struct Kind {
        int action;
        int left;
    };
    std::vector<Kind> available;
    const int shares[5] = {wait, move, attack, charge, skill};
    for (int i = 0; i < 5; ++i) {
        // Relies on the action constants being consecutive from AIActionWait in the order wait,
        // move, attack, charge, skill. Kinds with no share are left out from the start.
        if (shares[i] > 0) available.push_back({AIActionWait + i, shares[i]});
    }
    // Shares that add up to less than a full deck end it early instead of
    // drawing for ever.
    while (static_cast<int>(Think.size()) < kThinkDeckSize && !available.empty()) {
        // Every remaining kind is equally likely, however many cards it has left, so small shares
        // tend to be used up early in the deck.
        const int pick = engine::random(0, static_cast<int>(available.size()) - 1);
        Kind& kind = available[static_cast<size_t>(pick)];
        if (kind.left >= 1) {
            --kind.left;
            Think.push_back(kind.action);
        } else {
            // A used-up kind is removed only when it is drawn again; that round adds no card.
            available.erase(available.begin() + pick);
        }
    }
}

// ---------------------------------------------------------------------------
// Display

engine::Node* Character::PartNode(FighterPart part) const {
    // Maps a part to its node. A fighter may lack some parts, so the result can be null and
    // callers test it before use.
    switch (part) {
        case FighterPart::Body:
            // The body is the fighter itself. The cast is needed because this method is const but
            // hands out a node that can be changed.
            return const_cast<Character*>(this);
        case FighterPart::Shadow:
            return SpriteShadow;
        case FighterPart::Aura:
            return SpriteAura;
        case FighterPart::Flash:
            return SpriteFlash;
        case FighterPart::Zant:
            return SpriteZant;
        case FighterPart::ZantNho:
            return SpriteZantNho;
        case FighterPart::CauZant:
            return SpriteCauZant;
        case FighterPart::Finish:
            return SpriteFinish;
        case FighterPart::Def:
            return SpriteDef;
        case FighterPart::Hit:
            return SpriteHit;
        case FighterPart::Fight:
            return SpriteFight;
        case FighterPart::LbHit:
            return LbHit;
        case FighterPart::TitleZant:
            return SpriteTitleZant;
        case FighterPart::LbHeroSkill:
            return LbHeroSkill;
        case FighterPart::Hair:
            return SpriteHair;
        case FighterPart::Shirt:
            return SpriteShirt;
        case FighterPart::Pant:
            return SpritePant;
        case FighterPart::EmptyHp:
            return SpriteEmptyHp;
        case FighterPart::LostHp:
            return BarLostHp;
        case FighterPart::BarHp:
            return BarHp;
        case FighterPart::LbHp:
            return LbHp;
        case FighterPart::EmptyKi:
            return SpriteEmptyKi;
        case FighterPart::LostKi:
            return BarLostKi;
        case FighterPart::BarKi:
            return BarKi;
        case FighterPart::Avatar:
            return SpriteAvatar;
        case FighterPart::ComboBar:
            return SpriteComboBar;
        case FighterPart::BarCombo:
            return BarCombo;
    }
    return nullptr;
}

namespace {
void AddParts(const Character& fighter, engine::Node* layer, const std::vector<FighterPart>& parts) {
    for (FighterPart part : parts) {
        // Parts are added in list order, and missing ones are skipped.
        if (engine::Node* node = fighter.PartNode(part)) layer->addChild(node);
    }
}
}  // namespace

// AddToScreenLayer chooses its parts by the same two flags, so IsEnemy and ModeGame must not
// change between the two calls, or the lists may not fit together.
void Character::AddToWorldLayer(engine::Node* world) {
    AddParts(*this, world, BattleWorldParts(IsEnemy, EnemyHpBarOverHead(ModeGame)));
}

void Character::AddToScreenLayer(engine::Node* screen) {
    AddParts(*this, screen, BattleScreenParts(IsEnemy, EnemyHpBarOverHead(ModeGame)));
}

void Character::AddToLayersAfterFormChange(engine::Node* screen, engine::Node* world) {
    // One table covers both layers, and each entry says which of them its part goes to.
    for (const FormChangePart& entry : FormChangeParts(IsEnemy, EnemyHpBarOverHead(ModeGame))) {
        if (engine::Node* node = PartNode(entry.part)) (entry.world ? world : screen)->addChild(node);
    }
}

void Character::AddToTeamLayer(engine::Node* layer, int slot) {
    for (const TeamPartDepth& entry : TeamLayerDepths()) {
        if (engine::Node* node = PartNode(entry.part)) layer->addChild(node, TeamDepth(entry, slot, IsEnemy));
    }
}

std::vector<engine::Node*> Character::CompanionNodes() const {
    std::vector<engine::Node*> nodes;
    // Walks the enum by number, which needs its values to be contiguous, with Body first and
    // BarCombo last. A part declared after BarCombo would be missed.
    for (int part = static_cast<int>(FighterPart::Body) + 1; part <= static_cast<int>(FighterPart::BarCombo); ++part) {
        if (engine::Node* node = PartNode(static_cast<FighterPart>(part))) nodes.push_back(node);
    }
    return nodes;
}

// Callers use the entries without a null test, so this relies on `add` leaving out an overlay the
// fighter does not have. The capacity of three matches the hair, shirt and pant.
fighter::PartList<engine::Sprite*, 3> Character::Overlays() const {
    fighter::PartList<engine::Sprite*, 3> overlays;
    for (engine::Sprite* overlay : {SpriteHair, SpriteShirt, SpritePant}) overlays.add(overlay);
    return overlays;
}

fighter::PartList<engine::Node*, 3> Character::HpBarGroup() const {
    fighter::PartList<engine::Node*, 3> group;
    // The casts give the three pointers one common type, which the braced list needs.
    for (engine::Node* node : {static_cast<engine::Node*>(SpriteEmptyHp), static_cast<engine::Node*>(BarLostHp),
                               static_cast<engine::Node*>(BarHp)}) {
        group.add(node);
    }
    return group;
}

// A point in front of the fighter, in design units scaled to the screen. HuongHero mirrors only
// the horizontal part: at x 300 with a scale of 1, 40 forward is 340 when it is 1 and 260 when it
// is -1.
engine::Vec2 Character::Ahead(float forward, float up) const {
    const DesignSize frame = DesignSize::Current();
    return getPosition() + engine::Vec2(frame.ScaleX(forward) * static_cast<float>(HuongHero), frame.ScaleY(up));
}

void Character::FlipHero() {
    for (FighterPart part : FlipParts()) {
        // Only the sign of the horizontal scale changes, so a second call turns the parts back.
        // HuongHero is not updated here.
        if (engine::Node* node = PartNode(part)) node->setScale(-node->getScaleX(), node->getScaleY());
    }
}

// Sets scales from Scales and HuongHero instead of multiplying the present ones, so it can be
// repeated without the fighter growing. The facing goes into the horizontal scale alone, which
// mirrors the picture.
void Character::SetScaleEditHero() {
    const float facing = static_cast<float>(HuongHero);
    const DesignSize frame = DesignSize::Current();
    const auto scaleWith = [&](engine::Node* node, float factor) {
        frame.SetScale(node, Scales * factor * facing, Scales * factor);
    };
    scaleWith(this, BodyScaleFactor(Hero.HeroName));
    for (engine::Sprite* overlay : Overlays()) scaleWith(overlay, kOutfitScaleFactor);
    if (SpriteAura != nullptr) scaleWith(SpriteAura, 1.15f);
    if (SpriteShadow != nullptr) scaleWith(SpriteShadow, 1.0f);
}

void Character::SetALLScale() {
    // Changed in place, unlike the node scales below, so every call to this method multiplies the
    // range again.
    RangeAtk *= Scales;
    const float facing = static_cast<float>(HuongHero);
    const DesignSize frame = DesignSize::Current();
    for (const PartScale& entry : EffectScales()) {
        engine::Node* node = PartNode(entry.part);
        if (node == nullptr) continue;
        frame.SetScale(node, entry.kx * Scales * facing, entry.ky * Scales);
    }
    // Runs last so that its scales for the body, outfit, aura and shadow replace any the table
    // gave them.
    SetScaleEditHero();
}

void Character::SetAllOrder(int z) {
    // The parts are given their depths in the table's order, as one turn per
    // layer they stand in: a fighter whose depth did not change leaves its
    // layers as they are instead of moving every part to the end of its depth.
    const bool barsToo = IsEnemy && EnemyBarsOrdered(ModeGame);
    // Scratch lists kept from call to call so a frame's orderings allocate
    // nothing; fighters are driven from the UI thread only, and nothing below
    // reaches back here.
    static std::vector<std::pair<engine::Node*, int>> turn;
    // Holds the parts of the one layer being handled, while `turn` holds those still waiting.
    static std::vector<std::pair<engine::Node*, int>> ofLayer;
    turn.clear();
    for (const PartOrder& entry : DrawingOrder()) {
        if (entry.enemyBars && !barsToo) continue;
        engine::Node* node = PartNode(entry.part);
        if (node == nullptr) continue;
        // A relative depth moves with the fighter: z 10 and depth 2 give 12. Other parts keep the
        // table's depth whatever z is.
        const int depth = entry.relative ? z + entry.depth : entry.depth;
        if (node->getParent() == nullptr) {
            // Without a parent there is no layer to reorder, so the depth is set on the node
            // directly.
            node->setLocalZOrder(depth);
        } else {
            turn.emplace_back(node, depth);
        }
    }
    // Layers do not share children, so each layer's turn is independent.
    while (!turn.empty()) {
        // The first waiting part picks the layer, and at least that part is taken out below, so
        // the loop ends.
        engine::Node* layer = turn.front().first->getParent();
        ofLayer.clear();
        // Moves this layer's parts from `turn` to `ofLayer` in one pass. Both lists keep the
        // table's order, which decides how parts of equal depth are stacked.
        std::erase_if(turn, [&](const std::pair<engine::Node*, int>& part) {
            if (part.first->getParent() != layer) return false;
            ofLayer.push_back(part);
            return true;
        });
        layer->reorderChildrenInTurn(ofLayer);
    }
}

float Character::GetColorHp(float percent) const {
    return HpBarOpacity(percent);
}

// The overlays, aura and shadow are added to the layers as nodes of their own, so hiding the body
// would not hide them. The HP and ki bars are left as they are.
void Character::SetVisiableHero(bool visible) {
    for (engine::Sprite* overlay : Overlays()) overlay->setVisible(visible);
    if (SpriteAura != nullptr) SpriteAura->setVisible(visible);
    if (SpriteShadow != nullptr) SpriteShadow->setVisible(visible);
    setVisible(visible);
}

// ---------------------------------------------------------------------------
// Sounds

void Character::PlaySound(const std::string& file, bool keepId) {
    // With sound off nothing is played, and SoundIds keeps its earlier value.
    if (!IsMusic) return;
    const unsigned id = engine::Audio::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    // Only a sound played with `keepId` replaces the remembered id, so other sounds can play
    // without losing it.
    if (keepId) SoundIds = id;
}

// The file name is the fighter's NameSound followed by the suffix. Voices do not keep their id, so
// they leave SoundIds alone.
void Character::PlayVoice(const char* suffix) {
    PlaySound(NameSound + suffix, false);
}
