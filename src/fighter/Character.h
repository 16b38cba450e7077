#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/DataEditHero.h"
#include "data/DataHero.h"
#include "data/DataSkill.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Math.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "fighter/FighterInputs.h"
#include "fighter/FighterTables.h"
#include "fighter/PartList.h"

namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine

// The action state of a fighter, for new code. The values 20, 24 and 25 are
// never assigned.
enum class HeroState : int {
    ToIdle = 0,  // back to rest: the per-frame step starts the idle loop, then Idle
    Idle = 1,
    MoveLeft = 2,
    MoveLeftUp = 3,
    MoveLeftDown = 4,
    MoveRight = 5,
    MoveRightUp = 6,
    MoveRightDown = 7,
    MoveUp = 8,
    MoveDown = 9,
    ChargeKi = 10,
    Attack1 = 11,
    Attack2 = 12,
    Attack3 = 13,
    Attack4 = 14,
    Attack5 = 15,
    AttackFinish = 16,
    AttackFinish2 = 17,
    PayBack = 18,
    Guard = 19,
    Hurt = 21,
    Busy = 22,  // locked in a scripted sequence
    Dead = 23,
    FlyChange = 26,
    GetUp = 27,  // getting up is due
};

constexpr bool IsMoveState(HeroState state) {
    return state >= HeroState::MoveLeft && state <= HeroState::MoveDown;
}
constexpr bool IsLeftMove(HeroState state) {
    return state >= HeroState::MoveLeft && state <= HeroState::MoveLeftDown;
}
constexpr bool IsRightMove(HeroState state) {
    return state >= HeroState::MoveRight && state <= HeroState::MoveRightDown;
}
constexpr bool IsVerticalMove(HeroState state) {
    return state == HeroState::MoveUp || state == HeroState::MoveDown;
}

// The same states as the plain numbers of Character::getheroActionState,
// under the names the battle screens compare them with.
enum HeroActionState : int {
    HeroStateToIdle = static_cast<int>(HeroState::ToIdle),
    HeroStateIdle = static_cast<int>(HeroState::Idle),
    HeroStateMoveLeft = static_cast<int>(HeroState::MoveLeft),
    HeroStateMoveLeftUp = static_cast<int>(HeroState::MoveLeftUp),
    HeroStateMoveLeftDown = static_cast<int>(HeroState::MoveLeftDown),
    HeroStateMoveRight = static_cast<int>(HeroState::MoveRight),
    HeroStateMoveRightUp = static_cast<int>(HeroState::MoveRightUp),
    HeroStateMoveRightDown = static_cast<int>(HeroState::MoveRightDown),
    HeroStateMoveUp = static_cast<int>(HeroState::MoveUp),
    HeroStateMoveDown = static_cast<int>(HeroState::MoveDown),
    HeroStateChargeKi = static_cast<int>(HeroState::ChargeKi),
    HeroStateAttack1 = static_cast<int>(HeroState::Attack1),
    HeroStateAttack2 = static_cast<int>(HeroState::Attack2),
    HeroStateAttack3 = static_cast<int>(HeroState::Attack3),
    HeroStateAttack4 = static_cast<int>(HeroState::Attack4),
    HeroStateAttack5 = static_cast<int>(HeroState::Attack5),
    HeroStateAttackFinish = static_cast<int>(HeroState::AttackFinish),
    HeroStateAttackFinish2 = static_cast<int>(HeroState::AttackFinish2),
    HeroStatePayBack = static_cast<int>(HeroState::PayBack),
    HeroStateGuard = static_cast<int>(HeroState::Guard),
    HeroStateHurt = static_cast<int>(HeroState::Hurt),
    HeroStateBusy = static_cast<int>(HeroState::Busy),
    HeroStateDead = static_cast<int>(HeroState::Dead),
    HeroStateFlyChange = static_cast<int>(HeroState::FlyChange),
    HeroStateGetUp = static_cast<int>(HeroState::GetUp),
};

// What a computer-controlled fighter is doing (Character::AIControl).
enum AIAction : int {
    AIActionNone = 0,
    AIActionWait = 1,
    AIActionMove = 2,
    AIActionAttack = 3,
    AIActionCharge = 4,
    AIActionSkill = 5,
    AIActionChase = 6,
    AIActionDash = 7,
};

// A value reached through its public virtual get/set pair alone: the member
// itself is private.
#define FIGHTER_PROPERTY(Type, name)     \
  public:                                \
    virtual Type get##name() const {     \
        return name;                     \
    }                                    \
    virtual void set##name(Type value) { \
        name = std::move(value);         \
    }                                    \
                                         \
  private:                               \
    Type name{};                         \
                                         \
  public:

// A held animation or technique action behind its get/set pair: the setter
// takes a reference to the new value and gives up the one to the old value.
// `table` and `slot` name its place in the fighter's table of held objects.
#define FIGHTER_HELD(Type, name, table, slot)           \
    virtual Type* get##name() const {                   \
        return held_.table[static_cast<size_t>(slot)];  \
    }                                                   \
    virtual void set##name(Type* value) {               \
        held_.table[static_cast<size_t>(slot)] = value; \
    }

namespace fighter {
// The technique and finisher animations the fighter holds besides its body
// and effect animations, and its six prepared technique actions.
enum class TechniqueAnimation { ChargeBall, Beam1, EnergyBall, Beam3, SmallBall, Finisher1, Finisher2, Finisher3 };
constexpr int kTechniqueAnimationCount = 8;
enum class TechniqueAction { Beam1Fire, BallFire, Beam3Fire, Beam1Charge, BallCharge, Beam3Charge };
constexpr int kTechniqueActionCount = 6;
}  // namespace fighter

// A fighter in battle: one hero or enemy. The fighter is the body sprite;
// its shadow, aura, outfit overlays, sparks, beam sprites, bars and labels
// are separate nodes that the creating screen adds to its own layers beside
// the fighter (AddToWorldLayer, AddToScreenLayer, AddToTeamLayer), which
// moves, scales, orders and hides them with the body.
class Character : public engine::Sprite {
  public:
    // Creates a fighter of `hero` in `heroClass` ("Class1".."Class6") at
    // `position`, reading the mode, team map and music flag from the settings
    // and the skill and outfit rows from the database; null when its set-up
    // failed. A screen creating several fighters reads the rows once
    // (LoadFighterRows) and calls create instead.
    static Character* createCharacter(const DataHero& hero, const std::string& heroClass, const engine::Vec2& position,
                                      bool isEnemy);
    static Character* create(FighterInputs inputs);
    ~Character() override;

    // --- life cycle ---
    using engine::Sprite::init;
    bool init(FighterInputs inputs);
    void onExit() override;
    // The per-frame step the battle screen calls for every fighter.
    void update(float dt) override;

    // --- properties ---
    FIGHTER_PROPERTY(DataHero, Hero)
    FIGHTER_PROPERTY(std::vector<DataSkill>, DataHeroSkill)
    FIGHTER_PROPERTY(engine::Vec2, Points)
    FIGHTER_PROPERTY(std::string, HerosClass)
    FIGHTER_PROPERTY(float, RangeAtk)
    FIGHTER_PROPERTY(float, Scales)
    FIGHTER_PROPERTY(int, heroActionState)
    FIGHTER_PROPERTY(int, comboState)
    FIGHTER_PROPERTY(int, comboType)
    // The facing: 1 right, -1 left. The team battle reads HuongHero directly.
    virtual int getHuongHero() const { return facing_; }
    virtual void setHuongHero(int value) { facing_ = value; }
    const int& HuongHero = facing_;
    FIGHTER_PROPERTY(float, IsRun)
    FIGHTER_PROPERTY(unsigned int, SoundIds)
    FIGHTER_PROPERTY(std::vector<int>, Think)
    FIGHTER_PROPERTY(float, TimeFinish)
    FIGHTER_PROPERTY(int, DefRate)
    FIGHTER_PROPERTY(int, AIControl)
    FIGHTER_PROPERTY(bool, IsMoveBar)
    FIGHTER_PROPERTY(int, AIMode)
    FIGHTER_PROPERTY(int, MaxCombo)
    FIGHTER_PROPERTY(int, IdEnemy)
    FIGHTER_PROPERTY(int, IndexAttack)
    FIGHTER_PROPERTY(engine::Vec2, RandomMove)
    FIGHTER_PROPERTY(float, EndComboTime)
    FIGHTER_PROPERTY(bool, IsFly)
    FIGHTER_PROPERTY(float, MoveX)
    FIGHTER_PROPERTY(float, MoveY)
    FIGHTER_PROPERTY(float, Speed)

    // --- held animations and technique actions ---
    FIGHTER_HELD(engine::Animate, defEffectAnimate, effects, fighter::EffectAnimation::Def)
    FIGHTER_HELD(engine::Animate, fightEffectAnimate, effects, fighter::EffectAnimation::Fight)
    FIGHTER_HELD(engine::Animate, vonglucAnimate, effects, fighter::EffectAnimation::Aura)
    FIGHTER_HELD(engine::Animate, idleAnimate, body, fighter::BodyAnimation::Idle)
    FIGHTER_HELD(engine::Animate, runHeroAnimate, body, fighter::BodyAnimation::Run)
    FIGHTER_HELD(engine::Animate, walkAnimate, body, fighter::BodyAnimation::Walk)
    FIGHTER_HELD(engine::Animate, defAnimate, body, fighter::BodyAnimation::Def)
    FIGHTER_HELD(engine::Animate, hurtAnimate, body, fighter::BodyAnimation::Hurt)
    FIGHTER_HELD(engine::Animate, vangAnimate, body, fighter::BodyAnimation::Vang)
    FIGHTER_HELD(engine::Animate, getupAnimate, body, fighter::BodyAnimation::Getup)
    FIGHTER_HELD(engine::Animate, knocDownAnimate, body, fighter::BodyAnimation::KnockDown)
    FIGHTER_HELD(engine::Animate, luyenLucAnimate, body, fighter::BodyAnimation::LuyenLuc)
    FIGHTER_HELD(engine::Animate, bayLenAnimate, body, fighter::BodyAnimation::BayLen)
    FIGHTER_HELD(engine::Animate, jumpAnimate, body, fighter::BodyAnimation::Jump)
    FIGHTER_HELD(engine::Animate, nhayAnimate, body, fighter::BodyAnimation::Nhay)
    FIGHTER_HELD(engine::Animate, damNgang1Animate, body, fighter::BodyAnimation::DamNgang1)
    FIGHTER_HELD(engine::Animate, damNgang2Animate, body, fighter::BodyAnimation::DamNgang2)
    FIGHTER_HELD(engine::Animate, daNgang1Animate, body, fighter::BodyAnimation::DaNgang1)
    FIGHTER_HELD(engine::Animate, daNgang2Animate, body, fighter::BodyAnimation::DaNgang2)
    FIGHTER_HELD(engine::Animate, daNgang3Animate, body, fighter::BodyAnimation::DaNgang3)
    FIGHTER_HELD(engine::Animate, damLen1Animate, body, fighter::BodyAnimation::DamLen1)
    FIGHTER_HELD(engine::Animate, damLen2Animate, body, fighter::BodyAnimation::DamLen2)
    FIGHTER_HELD(engine::Animate, daLenAnimate, body, fighter::BodyAnimation::DaLen)
    FIGHTER_HELD(engine::Animate, daXuongAnimate, body, fighter::BodyAnimation::DaXuong)
    FIGHTER_HELD(engine::Animate, damXuongAnimate, body, fighter::BodyAnimation::DamXuong)
    FIGHTER_HELD(engine::Animate, oneZantAnimate, body, fighter::BodyAnimation::OneZant)
    FIGHTER_HELD(engine::Animate, tongLucAnimate, body, fighter::BodyAnimation::TongLuc)
    FIGHTER_HELD(engine::Animate, runAttackAnimate, body, fighter::BodyAnimation::RunAttack)
    FIGHTER_HELD(engine::Animate, cauZant1Animate, techniques, fighter::TechniqueAnimation::ChargeBall)
    FIGHTER_HELD(engine::Animate, skillZant1Animate, techniques, fighter::TechniqueAnimation::Beam1)
    FIGHTER_HELD(engine::Animate, skillZant2Animate, techniques, fighter::TechniqueAnimation::EnergyBall)
    FIGHTER_HELD(engine::Animate, skillZant3Animate, techniques, fighter::TechniqueAnimation::Beam3)
    FIGHTER_HELD(engine::Animate, finishAction1Animate, techniques, fighter::TechniqueAnimation::Finisher1)
    FIGHTER_HELD(engine::Animate, finishAction2Animate, techniques, fighter::TechniqueAnimation::Finisher2)
    FIGHTER_HELD(engine::Animate, finishAction3Animate, techniques, fighter::TechniqueAnimation::Finisher3)
    FIGHTER_HELD(engine::Animate, Hiteffect1, effects, fighter::EffectAnimation::Hit1)
    FIGHTER_HELD(engine::Animate, Hiteffect2, effects, fighter::EffectAnimation::Hit2)
    FIGHTER_HELD(engine::Animate, Hiteffect3, effects, fighter::EffectAnimation::Hit3)
    FIGHTER_HELD(engine::Animate, zant1Animate, body, fighter::BodyAnimation::Zant1)
    FIGHTER_HELD(engine::Animate, zant2Animate, body, fighter::BodyAnimation::Zant2)
    FIGHTER_HELD(engine::Animate, zantNho, techniques, fighter::TechniqueAnimation::SmallBall)
    FIGHTER_HELD(engine::FiniteTimeAction, heroZant1Action, actions, fighter::TechniqueAction::Beam1Fire)
    FIGHTER_HELD(engine::FiniteTimeAction, heroZant2Action, actions, fighter::TechniqueAction::BallFire)
    FIGHTER_HELD(engine::FiniteTimeAction, heroZant3Action, actions, fighter::TechniqueAction::Beam3Fire)
    FIGHTER_HELD(engine::FiniteTimeAction, heroLuyenZant1Action, actions, fighter::TechniqueAction::Beam1Charge)
    FIGHTER_HELD(engine::FiniteTimeAction, heroLuyenZant2Action, actions, fighter::TechniqueAction::BallCharge)
    FIGHTER_HELD(engine::FiniteTimeAction, heroLuyenZant3Action, actions, fighter::TechniqueAction::Beam3Charge)

    // --- action state ---
    // The state as the scoped enum; setting it goes through setheroActionState.
    HeroState State() const { return static_cast<HeroState>(getheroActionState()); }
    void SetState(HeroState state) { setheroActionState(static_cast<int>(state)); }

    // --- stats and skills ---
    std::string GetHeroName() const;
    int GetHeroId() const;
    int GetHeroLv() const;
    float GetHeroPow() const;
    float GetHeroDef() const;
    float GetHeroKi() const;
    // The fill of the ki bar, 0 to 100 (what moves may spend); 0 without a bar.
    float BarKiPercent() const;
    float GetHeroCrit() const;
    float GetHeroHp() const;
    void SetHeroHp(float hp);
    // Scales attack, defence, HP and ki by factor (a new form's fighter).
    void SetNewStat(float factor, float plusHp, float minusHp);
    std::vector<DataSkill> GetDataHeroSkillByName();
    // True when the skill at that position of the list is open.
    bool CheckUnlockSkill(int index) const;
    // The highest form the hero's open skills allow.
    std::string GetClassHero() const;
    void SetLbHeroSkill(const std::string& name);

    // --- difficulty ---
    void SetAI(const std::string& difficulty);
    void InitThink(int wait, int move, int attack, int charge, int skill);

    // --- display ---
    void FlipHero();
    void SetAllOrder(int z);
    float GetColorHp(float percent) const;
    void SetScaleEditHero();
    void SetALLScale();
    void SetVisiableHero(bool visible);

    // --- set-up ---
    std::string GetNamePlist();
    void InitEffect();
    // The parts of init and InitEffect.
    void WearOutfit();
    struct FinisherFrames {
        std::string finish;  // the last finisher effect's first frame ("" when none)
        std::string shadow;
    };
    FinisherFrames InitFinishers();
    // A new animation of the effect table's row.
    static engine::Animate* EffectAnimate(fighter::EffectAnimation id);
    void MakeBars();
    void MakeEffectSprites(const std::string& finishFrame);
    std::string InitShadow(int kind);
    std::string InitFinishAction1();
    std::string InitFinishAction2();
    void SetInitAnimation();

    // --- techniques: animation set-up ---
    std::string InitZant1Action(int style);
    std::string InitZant2Action(int style);
    void InitZant3Action(int style);
    std::string InitCauZant(int style);
    void checkCauZant();

    // --- movement ---
    void UpdateStateHero(int direction);
    void MoveHero(int dx, int dy);
    void MoveHeroAll(float dx, float dy, int sign);
    void MoveEffectHero(float duration, float dx, float dy);
    void StopActionAll();
    void PauseHero();
    void ResumeHero();

    // --- state actions ---
    void IdleActions();
    void Walk();
    void Run();
    void runWithDirection(const engine::Vec2& target, float delay);
    // As runWithDirection, with the shadow coming to its resting place under
    // the body at the target (the battle's intro).
    void RunInToRest(const engine::Vec2& target, float delay);
    void SwapHero(const engine::Vec2& position);
    void Fly(bool up);
    void ChoseForm();
    void Luyen();
    void KiBoots();
    void LuyenLuc();
    void DefAction();
    void HurtAction();
    void KnocDownAction();
    void GetupAction();
    void Die();
    void DieAction();
    void ActionCombo();

    // --- techniques: charge, fire and end ---
    void ActionZant1();
    void ActionZant2(const engine::Vec2& target);
    void ActionZant3();
    void LuyenCauZant1();
    void LuyenCauZant2();
    void LuyenCauZant3();
    void Zant1Action();
    void Zant2Action(const engine::Vec2& target);
    void Zant3Action();
    void Zant1EndAction();
    void Zant2EndAction();

    // --- bars, damage texts and hit effects ---
    void ActionHpEffect(float damage, bool strong);
    void ActionHpEffects(float damage, float delay);
    void RunEffectKi(float start, float target, float delay);
    void RunHitText(float delay);
    // The damage text `text`, drawn in `font` (null keeps the font it has).
    void SetHitText(const std::string& text, const char* font);
    void RunTitleZant(float delay);
    void ShowHitZantEffect();
    void ShowHitZantEffect2();
    void FightEffectAction();
    void PhanDonEffect();
    void DefActionEffect();
    void IconHeroMove(const engine::Vec2& icon, const engine::Vec2& hpBar, const engine::Vec2& kiBar,
                      const engine::Vec2& hpLabel, int slot);

    // --- values fixed at set-up ---
    bool IsMusic = false;
    // The skill and outfit rows of the battle that made this fighter (shared
    // with its other fighters, not copied).
    const std::vector<DataSkill>& ListDataSkill() const;
    const std::vector<DataEditHero>& ListDataEditHero() const;
    std::string NameFrame;
    std::string NameSound;
    // The current hit points, read directly by the team battle; changed by
    // SetHeroHp, SetNewStat and the HP effects (through HpAfterDamage).
    const float& HeroHp = hp_;
    int LastTeamMap = 0;
    bool HasFinishAction1 = false;
    bool HasFinishAction2 = false;
    bool HasFinishAction3 = false;
    bool IsWideStage = false;
    int IndexEditHero = 0;
    int ModeGame = 0;
    // The side this fighter was created on (true: enemy).
    bool IsEnemy = false;

    // --- companion nodes (owned by the creating screen's layer) ---
    engine::Animate* ShadowAnimate = nullptr;  // held by the shadow's loop
    engine::Sprite* SpriteHair = nullptr;
    engine::Sprite* SpriteShirt = nullptr;
    engine::Sprite* SpritePant = nullptr;
    engine::Sprite* SpriteFinish = nullptr;
    engine::Sprite* SpriteCauZant = nullptr;
    engine::Sprite* SpriteZant = nullptr;
    engine::Sprite* SpriteZantNho = nullptr;
    engine::Sprite* SpriteShadow = nullptr;
    engine::Sprite* SpriteAura = nullptr;
    engine::Sprite* SpriteAvatar = nullptr;
    engine::Sprite* SpriteEmptyHp = nullptr;
    engine::Sprite* SpriteEmptyKi = nullptr;
    engine::Sprite* SpriteDef = nullptr;
    engine::Sprite* SpriteHit = nullptr;
    engine::Sprite* SpriteFight = nullptr;
    engine::ProgressTimer* BarHp = nullptr;
    engine::ProgressTimer* BarLostHp = nullptr;
    engine::ProgressTimer* BarKi = nullptr;
    engine::ProgressTimer* BarLostKi = nullptr;
    engine::ProgressTimer* BarCombo = nullptr;
    engine::Label* LbHp = nullptr;
    engine::Label* LbHit = nullptr;
    engine::Vec2 PosCauZant;
    engine::Vec2 PosCauZantEnd;
    engine::Sprite* SpriteTitleZant = nullptr;
    engine::Label* LbHeroSkill = nullptr;
    engine::Sprite* SpriteComboBar = nullptr;
    engine::Sprite* SpriteFlash = nullptr;

    // --- companion nodes ---
    // The battle screen: the body, shadow, aura, flash, sparks, texts, beam
    // sprites, finisher and outfit overlays go to its world layer, the
    // portrait, bars, HP number and combo bar to its screen layer; an
    // enemy's HP bar hangs over its head in the world layer in every mode but
    // free play and the arena. Each call adds its nodes in the battle's order
    // at the depth they have; SetAllOrder gives the world depths afterwards.
    void AddToWorldLayer(engine::Node* world);
    void AddToScreenLayer(engine::Node* screen);
    // Both layers at once, in the order of a fighter made by a change of form.
    void AddToLayersAfterFormChange(engine::Node* screen, engine::Node* world);
    // The team battle: the body and the parts it uses on its one layer, at
    // the depths of team slot `slot` on the fighter's side.
    void AddToTeamLayer(engine::Node* layer, int slot);
    // Every companion node the fighter made (the body not included).
    std::vector<engine::Node*> CompanionNodes() const;
    // The companion node of a part, or null when the fighter has none.
    engine::Node* PartNode(fighter::FighterPart part) const;
    // The held body animation of a row of the body table (null for the
    // charge poses kept inside the technique sequences).
    engine::Animate* BodyAnimate(fighter::BodyAnimation id) const;
    // The present outfit overlays: hair, shirt, trousers.
    fighter::PartList<engine::Sprite*, 3> Overlays() const;

  protected:
    Character() = default;

    // Gives up every held animation and action.
    void ReleaseHeld();

    // Sounds: nothing unless music is on; `keepId` stores the effect's id.
    void PlaySound(const std::string& file, bool keepId);
    void PlayVoice(const char* suffix);
    // The body's point moved `forward` along the facing and `up`.
    engine::Vec2 Ahead(float forward, float up) const;

    // The aura loop around the body, raised by 50.
    void ShowAura();
    void HideAura();
    // The body's HP bar group (frame, trail, bar).
    fighter::PartList<engine::Node*, 3> HpBarGroup() const;
    // The parts stopped, paused and resumed with the body: aura, shadow,
    // finisher, hit spark, then the overlays.
    std::vector<engine::Node*> AnimatedParts() const;
    // The charge ball put away: hidden, at scale 0, fading out.
    void PutAwayChargeBall();
    // The strike spark at `forward`, scaled by `scale`, running `steps`.
    void ShowStrikeSpark(float scale, float forward, engine::FiniteTimeAction* steps);
    float HpPercent() const;
    void WriteHpText();
    // Builds a frame animation from the sprite-frame cache (or image files).
    static engine::Animation* MakeAnimation(const std::vector<std::string>& frames, float delay,
                                            bool fromImageFiles = false);
    static engine::Animate* MakeAnimate(const fighter::FrameList& list, bool fromImageFiles = false);
    // Moves the body by offset; shadow re-set under it, overlays and (when
    // they follow) the HP bars moved alike.
    void Displace(const engine::Vec2& offset);
    void BoundedMove(int state);
    void BeamCharge(const char* voice, bool voiceAllowed);
    void BeamFire(engine::Animate* beam);
    void StartTechnique(engine::FiniteTimeAction* afterCharge);

    // Melee combat: attacker and defender halves of the combos, team-battle sequences
  public:
    // The attacker's half of a combo. Variant 0 plays the first timetable,
    // any other value the second; targetX is the target's x at the call.
    void ActionCombo1(int variant, float targetX);
    void ActionCombo2(int variant, float targetX);
    void ActionCombo3(int variant, float targetX);
    void ActionSpecCombo(int variant, float targetX);
    // The blink dash of the enemy logic: reappears past the point, turned about.
    void ActionAttackRun(const engine::Vec2& point);
    // The defender's half: every blow takes `damage` (the special combo's
    // last blow ten times it); the fighter then gets up or dies.
    void ActionDefCombo1(int variant, float damage);
    void ActionDefCombo2(int variant, float damage);
    void ActionDefCombo3(int variant, float damage);
    void ActionDefSpecCombo(int variant, float damage);
    // A bystander of a combo: knocked down for `hold` seconds, then up or dead.
    void ActionFallAttack(float damage, float hold);
    // Team battle: the melee attack run, and the throw of a fighter struck by
    // a counter-attack that survives (HitAction) or not (DieAction).
    void ActtackActions(const engine::Vec2& target, const engine::Vec2& home);
    void HitAction(const engine::Vec2& landing, const engine::Vec2& home);
    void DieAction(const engine::Vec2& landing, const engine::Vec2& home);

  private:
    // The steps these sequences are built from (fighter/MeleeSequence.h).
    friend struct MeleeSteps;

    // The battle's rows this fighter reads (never null after init).
    std::shared_ptr<const FighterRows> rows_;

    // The run of runWithDirection, the shadow running to `shadowTarget`.
    void RunTo(const engine::Vec2& target, float delay, const engine::Vec2& shadowTarget);

    // What the fighter holds for its whole life in the scene: the body
    // animations by row of the body table (none for the two charge poses,
    // which live inside the technique actions), the effect animations, the
    // technique and finisher animations and the prepared technique actions.
    struct Held {
        std::array<engine::RefPtr<engine::Animate>, fighter::kBodyAnimationCount> body;
        std::array<engine::RefPtr<engine::Animate>, fighter::kEffectAnimationCount> effects;
        std::array<engine::RefPtr<engine::Animate>, fighter::kTechniqueAnimationCount> techniques;
        std::array<engine::RefPtr<engine::FiniteTimeAction>, fighter::kTechniqueActionCount> actions;
    };
    Held held_;
    int facing_ = 0;
    float hp_ = 0.0f;
};

// Pauses, or resumes, every fighter of both sides that is not dead (the
// heroes first): what a pause panel freezes of a battle.
void PauseLivingFighters(const std::vector<Character*>& heroes, const std::vector<Character*>& enemies, bool paused);

#undef FIGHTER_PROPERTY
#undef FIGHTER_HELD
