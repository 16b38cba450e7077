// The fighter's set-up from its creation inputs: sheets and frame names of
// its hero and form, outfit overlays of the custom hero and the effect
// nodes with their animations.

#include <cmath>

#include "common/BossFights.h"
#include "common/DesignSize.h"
#include "common/PlainName.h"
#include "common/SettingsKeys.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"
#include "fighter/FighterTables.h"

using namespace fighter;

namespace {

// Builds a complete fighter from its inputs: init copies them, loads sprite sheets into the shared
// frame cache, and creates the sprites, bars and animations before entering the ToIdle state. The
// order matters. GetNamePlist sets the frame and sound prefixes and may replace the hero's name,
// and the body frame, outfit test, finisher choice and portrait all read the result. InitFinishers
// likewise comes before the sprites that need the frame names it returns. Missing frames or outfit
// rows are logged and the set-up goes on.
constexpr const char* kCustomHero = "Hero";
// An outfit entry with this value means that nothing is worn in that place.
constexpr const char* kNoPiece = "No";
constexpr const char* kLogTag = "Character";

engine::SpriteFrameCache& Frames() {
    return engine::SpriteFrameCache::getInstance();
}

// A sprite of a cache frame, or null (with a log line) for an empty name.
engine::Sprite* SpriteOfFrame(const std::string& frameName, const char* what) {
    // The callers rely on null here: each tests the sprite before hiding it, so a hero without a
    // beam, charge ball or finisher still gets set up.
    if (frameName.empty()) {
        engine::platformLog(engine::LogLevel::Warn, kLogTag, "no frame for the %s", what);
        return nullptr;
    }
    return engine::Sprite::createWithSpriteFrameName(frameName);
}

// The percentage is the starting fill on a scale of 0 to 100. A change rate of 1 across and 0
// upwards makes the bar shrink in width only.
engine::ProgressTimer* HorizontalBar(const char* image, float percent, bool enemySide) {
    auto* bar = engine::ProgressTimer::create(engine::Sprite::create(image));
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setBarChangeRate({1.0f, 0.0f});
    // The enemy's bars mirror the player's: anchored at their right end.
    bar->setMidpoint(enemySide ? engine::Vec2(1.0f, 0.0f) : engine::Vec2(0.0f, 0.0f));
    bar->setPercentage(percent);
    return bar;
}

// The portrait "<name>Avatar.png"; a name that is no plain name never becomes
// a path, and the portrait is drawn as a missing picture.
engine::Sprite* AvatarSprite(const std::string& battleName) {
    // The name "Hero" gives "HeroAvatar.png".
    if (IsPlainName(battleName)) return engine::Sprite::create(battleName + "Avatar.png");
    engine::platformLog(engine::LogLevel::Warn, kLogTag, "hero name \"%s\" is not a plain name: no portrait",
                        battleName.c_str());
    return engine::Sprite::create();
}

// An id without a row falls back to the first row, so callers need no check, but the table must
// hold at least one row.
const EffectAnimationRow& EffectRow(EffectAnimation id) {
    for (const EffectAnimationRow& row : EffectAnimationRows()) {
        if (row.id == id) return row;
    }
    return EffectAnimationRows().front();
}

}  // namespace

bool Character::init(FighterInputs inputs) {
    if (!engine::Sprite::init()) return false;
    IsEnemy = inputs.isEnemy;
    IsMusic = inputs.isMusic;
    LastTeamMap = inputs.lastTeamMap;
    ModeGame = inputs.modeGame;

    Frames().addSpriteFramesWithFile("EffectChar.plist");
    Frames().addSpriteFramesWithFile("hieuung.plist");

    // rows_ is never left null: without rows from the caller it points to a default-made set.
    // WearOutfit dereferences it unchecked.
    rows_ = inputs.rows != nullptr ? std::move(inputs.rows) : std::make_shared<const FighterRows>();

    // Cleared before InitFinishers, which only adds to these flags and never lowers one.
    HasFinishAction1 = HasFinishAction2 = HasFinishAction3 = false;
    setHerosClass(std::move(inputs.heroClass));
    setHero(std::move(inputs.hero));
    setPoints(inputs.position);
    setHuongHero(1);
    IsRun = 1.0f;
    IsFly = false;
    IdEnemy = fighter::kNoOpponent;
    // Only a team-battle enemy starts facing left. Free, arena and boss fights use the wide stage
    // instead, which the melee code asks for whenever it scales a distance.
    if (ModeGame == ModeTeam) {
        if (IsEnemy) setHuongHero(-1);
    } else if (ModeGame == ModeFree || ModeGame == ModeArena || IsBossMode(ModeGame)) {
        IsWideStage = true;
    }

    // Hero.HeroName is still the name from the inputs here; GetNamePlist below may replace it.
    setDataHeroSkill(GetDataHeroSkillByName());

    // The call does more than name the sheet: it also fills NameFrame, which is tested next.
    Frames().addSpriteFramesWithFile(GetNamePlist());
    if (NameFrame.empty()) {
        engine::platformLog(engine::LogLevel::Warn, kLogTag, "no frames for %s in %s", Hero.HeroName.c_str(),
                            HerosClass.c_str());
    } else {
        setSpriteFrame(BodyFrameName(NameFrame, "idle", 0));
    }
    setPosition(Points);

    // Compares the name as GetNamePlist left it, and needs Points, which each worn piece takes as
    // its position.
    if (Hero.HeroName == kCustomHero) WearOutfit();

    InitEffect();
    SetInitAnimation();

    RangeAtk = DesignSize::Current().ScaleX(160.0f);
    Scales = 1.0f;
    IsFly = false;
    SetState(HeroState::ToIdle);
    comboState = 0;
    comboType = 0;
    EndComboTime = 0.0f;
    // Speed is in design units, and the two steps below are scaled from it per axis. If ScaleX
    // halves a length, a Speed of 3 gives a MoveX of 1.5. Both steps are computed once here, so a
    // later change of Speed alone does not reach them.
    Speed = 3.0f;
    const DesignSize frame = DesignSize::Current();
    MoveX = frame.ScaleX(Speed);
    MoveY = frame.ScaleY(Speed);
    return true;
}

// The custom hero wears the hair, shirt and trousers of its form's outfit row.
void Character::WearOutfit() {
    static const std::vector<std::string> kOutfitForms = {"Class2", "Class3", "Class4"};
    IndexEditHero = 0;
    // "Class2" gives row 1, "Class3" row 2 and "Class4" row 3. Any other class keeps row 0.
    for (size_t i = 0; i < kOutfitForms.size(); ++i) {
        if (HerosClass == kOutfitForms[i]) IndexEditHero = static_cast<int>(i) + 1;
    }
    if (static_cast<size_t>(IndexEditHero) < rows_->outfits.size()) {
        const DataEditHero& outfit = rows_->outfits[static_cast<size_t>(IndexEditHero)];
        // Pairs each name with the address of the sprite member it fills, so one loop can create
        // all three. A piece that is skipped leaves its member untouched.
        const std::pair<const std::string*, engine::Sprite**> pieces[] = {
            {&outfit.Hair, &SpriteHair}, {&outfit.Shirt, &SpriteShirt}, {&outfit.Pant, &SpritePant}};
        for (const auto& [piece, sprite] : pieces) {
            if (*piece == kNoPiece || piece->empty()) continue;
            // The name becomes part of a file name below, so it is checked before anything is
            // loaded.
            if (!IsPlainName(*piece)) {
                engine::platformLog(engine::LogLevel::Warn, kLogTag, "outfit name \"%s\" is not a plain name: not worn",
                                    piece->c_str());
                continue;
            }
            // The sheet has to be in the cache before a sprite can be made from one of its frames.
            Frames().addSpriteFramesWithFile(*piece + ".plist");
            *sprite = engine::Sprite::createWithSpriteFrameName(BodyFrameName(*piece, "idle", 0));
            (*sprite)->setPosition(Points);
        }
    } else {
        engine::platformLog(engine::LogLevel::Warn, kLogTag, "no outfit row for the custom hero");
    }
}

// Despite its name this is a set-up step with side effects: it stores the prefixes and battle
// name, prepares the beam and ball animations and creates two sprites. Fields that the chosen row
// leaves out keep their earlier values.
std::string Character::GetNamePlist() {
    const SheetChoice choice = LookUpSheet(Hero.HeroName, HerosClass);
    if (choice.soundPrefix) NameSound = *choice.soundPrefix;
    if (choice.framePrefix) NameFrame = *choice.framePrefix;
    if (choice.battleName) Hero.HeroName = *choice.battleName;

    std::string beamFrame;
    std::string chargeFrame;
    const auto beam1 = [&] {
        // Only the first beam supplies the beam sprite's frame. Without one, beamFrame stays empty
        // and SpriteZant becomes null.
        if (choice.beam1) beamFrame = InitZant1Action(*choice.beam1);
    };
    const auto beam3 = [&] {
        if (choice.beam3) InitZant3Action(*choice.beam3);
    };
    const auto ball = [&] {
        if (choice.ball) InitZant2Action(*choice.ball);
    };
    // The first beam leads in either order; the flag only decides whether the ball is prepared
    // after the third beam or before it.
    if (choice.beamsFirst) {
        beam1();
        beam3();
        ball();
    } else {
        beam1();
        ball();
        beam3();
    }
    if (choice.ball) chargeFrame = InitCauZant(*choice.ball);

    SpriteZant = SpriteOfFrame(beamFrame, "beam");
    if (SpriteZant != nullptr) SpriteZant->setVisible(false);
    SpriteCauZant = SpriteOfFrame(chargeFrame, "charge ball");
    if (SpriteCauZant != nullptr) {
        SpriteCauZant->setVisible(false);
        // Hidden and fully transparent as well, so showing it takes both setVisible and a fade-in.
        SpriteCauZant->setOpacity(0);
    }
    return choice.sheet;
}

// Stores the animation that InitEffect then loops on the shadow, and returns the first frame to
// create that sprite with. The frame list must not be empty.
std::string Character::InitShadow(int kind) {
    const FrameList frames = ShadowFrames(kind);
    ShadowAnimate = MakeAnimate(frames);
    return FrameNames(frames).front();
}

// The sheet is loaded first because the animation is built from its frames. The returned first
// frame serves to create the finisher sprite.
std::string Character::InitFinishAction1() {
    const FinisherEffect& effect = Finisher(1);
    Frames().addSpriteFramesWithFile(effect.sheet);
    setfinishAction1Animate(MakeAnimate(effect.frames));
    return FrameNames(effect.frames).front();
}

// Fills a separate animation, so a fighter can hold both effects and choose between them at each
// attack.
std::string Character::InitFinishAction2() {
    const FinisherEffect& effect = Finisher(2);
    Frames().addSpriteFramesWithFile(effect.sheet);
    setfinishAction2Animate(MakeAnimate(effect.frames));
    return FrameNames(effect.frames).front();
}

void Character::InitEffect() {
    setvonglucAnimate(EffectAnimate(EffectAnimation::Aura));
    setHiteffect1(EffectAnimate(EffectAnimation::Hit1));
    setHiteffect2(EffectAnimate(EffectAnimation::Hit2));
    setHiteffect3(EffectAnimate(EffectAnimation::Hit3));

    // Has to precede the shadow sprite: it sets ShadowAnimate and supplies the frame names used
    // below.
    const FinisherFrames frames = InitFinishers();
    SpriteShadow = engine::Sprite::createWithSpriteFrameName(frames.shadow);
    RunOn(SpriteShadow, Forever(ShadowAnimate));

    SpriteAura = engine::Sprite::createWithSpriteFrameName(FrameNames(EffectRow(EffectAnimation::Aura).frames).front());
    SpriteAura->setVisible(false);
    MakeBars();
    MakeEffectSprites(frames.finish);

    setfightEffectAnimate(EffectAnimate(EffectAnimation::Fight));
    setdefEffectAnimate(EffectAnimate(EffectAnimation::Def));
}

// The row itself says whether its frames are image files or entries of the frame cache.
engine::Animate* Character::EffectAnimate(EffectAnimation id) {
    const EffectAnimationRow& row = EffectRow(id);
    return MakeAnimate(row.frames, row.fromImageFiles);
}

// Which team-battle finishers the fighter may use, and its shadow.
Character::FinisherFrames Character::InitFinishers() {
    int draw = 0;
    // A number is drawn only for an enemy on a map that calls for it; otherwise draw stays 0.
    if (IsEnemy && EnemyFinisherNeedsDraw(LastTeamMap)) draw = engine::random(0, 2);
    // An enemy's finisher depends on the map, a player's on the battle name set by GetNamePlist.
    const FinisherChoice finisher = IsEnemy ? EnemyFinisher(LastTeamMap, draw) : PlayerFinisher(Hero.HeroName);
    HasFinishAction1 = HasFinishAction1 || finisher.flag1;
    HasFinishAction2 = HasFinishAction2 || finisher.flag2;
    HasFinishAction3 = HasFinishAction3 || finisher.flag3;
    std::string finishFrame;
    // Each listed effect is loaded, but only the last one's frame is kept: for 1 followed by 2,
    // both animations are ready and the sprite starts from effect 2. An empty list returns an
    // empty name, and so no finisher sprite.
    for (int number : finisher.effects) {
        finishFrame = number == 1 ? InitFinishAction1() : InitFinishAction2();
    }
    const std::string shadowFrame = InitShadow(finisher.shadowKind);
    return {finishFrame, shadowFrame};
}

// The portrait, the hit-point, ki and combo bars and the hit-point figure.
void Character::MakeBars() {
    SpriteAvatar = AvatarSprite(Hero.HeroName);
    SpriteEmptyHp = engine::Sprite::create("EmptyBar.png");
    SpriteEmptyKi = engine::Sprite::create("EmptyBar.png");
    // Starts level with the hit-point bar. MeleeSteps::End later runs it down to that bar's
    // percentage when a combo is over.
    BarLostHp = HorizontalBar("LostBar.png", 100.0f, IsEnemy);
    BarHp = HorizontalBar("HpBar.png", 100.0f, IsEnemy);
    BarLostKi = HorizontalBar("ExpBar.png", 0.0f, IsEnemy);
    BarKi = HorizontalBar("PowerBar.png", 0.0f, IsEnemy);

    LbHp = engine::Label::createWithBMFont("fonts/GreenFont.fnt", WholeNumberText(Hero.Hp));
    LbHp->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);

    SpriteComboBar = engine::Sprite::create("ComboBar.png");
    BarCombo = engine::ProgressTimer::create(engine::Sprite::create("ComboBarFull.png"));
    BarCombo->setType(engine::ProgressTimer::Type::BAR);
    // Unlike the other bars, this one changes in height only, and its midpoint at the bottom makes
    // it fill upwards.
    BarCombo->setBarChangeRate({0.0f, 1.0f});
    BarCombo->setMidpoint({1.0f, 0.0f});
    BarCombo->setPercentage(0.0f);
}

// The hit figure and spark, the technique's title plate, the finisher, the
// fight, flash and guard sprites; `finishFrame` is the finisher's first frame.
void Character::MakeEffectSprites(const std::string& finishFrame) {
    // The text is only a first value; MeleeSteps::Blow replaces it with the damage.
    LbHit = engine::Label::createWithBMFont("fonts/HitText.fnt", "-1");
    LbHit->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    SpriteHit = engine::Sprite::createWithSpriteFrameName(FrameNames(EffectRow(EffectAnimation::Hit1).frames).front());
    SpriteHit->setVisible(false);

    engine::Director* director = engine::Director::getInstance();
    // The visible area need not begin at zero. With an origin of (0, 40) and a size of 800 by 400,
    // the centre is (400, 240).
    const engine::Vec2 centre = director->getVisibleOrigin() + engine::Vec2(director->getVisibleSize().width / 2.0f,
                                                                            director->getVisibleSize().height / 2.0f);
    SpriteTitleZant = engine::Sprite::create("TitleZant.png");
    SpriteTitleZant->setPosition(centre);
    LbHeroSkill = engine::Label::createWithBMFont("fonts/HitText.fnt", "Zanthera");
    LbHeroSkill->setPosition(centre);
    LbHeroSkill->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    LbHeroSkill->setVisible(false);

    // Null for a fighter without a finisher effect, in which case MeleeSteps::Finisher does
    // nothing.
    SpriteFinish = SpriteOfFrame(finishFrame, "finisher");
    if (SpriteFinish != nullptr) {
        SpriteFinish->setVisible(false);
        SpriteFinish->setOpacity(0);
    }
    // Made from an image file, as is the guard sprite below, whereas the aura and hit sprites take
    // their frames from the cache.
    SpriteFight = engine::Sprite::create(FrameNames(EffectRow(EffectAnimation::Fight).frames).front());
    SpriteFight->setVisible(false);
    SpriteFlash = engine::Sprite::create("Flash.png");
    // Transparent and hidden until MeleeSteps::Vanish places it, shows it and fades it in.
    SpriteFlash->setOpacity(0);
    SpriteFlash->setVisible(false);
    SpriteDef = engine::Sprite::create(FrameNames(EffectRow(EffectAnimation::Def).frames).front());
    SpriteDef->setOpacity(0);
    SpriteDef->setVisible(false);
}
