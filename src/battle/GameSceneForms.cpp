// Transformation in battle (a fighter replaced by a new one of the next or
// highest form), the hero change of the two-hero battles, and the moves of a
// fighter's HUD parts between slots.

#include "battle/BattleLayout.h"
#include "battle/BattleModes.h"
#include "battle/FlowActions.h"
#include "battle/FlowRules.h"
#include "battle/GameScene.h"
#include "common/DesignNodes.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "fighter/Character.h"

using namespace battle;
using namespace battle::flow;
using design_nodes::PlaceOnScreen;
using design_nodes::Scale;

namespace {

constexpr const char* kLogTag = "GameScene";
constexpr float kBossFormMultiplier = 1.5f;
constexpr float kNewFormScale = 0.95f;
constexpr float kNarrowScale = 0.85f;
// Used for the new forms of bosses as well as heroes.
constexpr int kPartnerAttackSlot = 4;
constexpr int kHeroDefRate = 4;
// A new form gets this order while it is laid out. On the narrow stage JoinNewForm() replaces it
// with the depth order.
constexpr int kTransformOrder = 100;
// A fallen fighter blinks 1.5 s and fades 0.2 s before it can go.
constexpr float kDeathSequence = 2.0f;

// A fighter's HUD parts with the design scale of each slot (0 the hero in
// control, 1 the other hero).
struct HudPart {
    // May be null; MoveHudToSlot() skips such a part.
    engine::Node* node;
    // A member function instead of a fixed point, so the place is worked out for the slot and side
    // at the moment of the move.
    engine::Vec2 (GameScene::*point)(int, bool);
    float slot0x, slot0y, slot1x, slot1y;
};

// The list is built from the fighter's present nodes on each call and holds plain pointers, so use
// it at once and do not keep it beyond the fighter's life.
std::vector<HudPart> HudParts(Character* f) {
    using G = GameScene;
    return {
        {f->SpriteAvatar, &G::GetLocalIconMove, 1.0f, 1.0f, 0.7f, 0.7f},
        {f->SpriteEmptyHp, &G::GetLocalProgressMove, 1.0f, 2.2f, 0.7f, 1.4f},
        {f->BarLostHp, &G::GetLocalProgressMove, 1.0f, 2.2f, 0.7f, 1.4f},
        {f->BarHp, &G::GetLocalProgressMove, 1.0f, 2.2f, 0.7f, 1.4f},
        {f->SpriteEmptyKi, &G::GetLocalKiProgressMove, 0.8f, 1.2f, 0.5f, 0.8f},
        {f->BarLostKi, &G::GetLocalKiProgressMove, 0.8f, 1.2f, 0.5f, 0.8f},
        {f->BarKi, &G::GetLocalKiProgressMove, 0.8f, 1.2f, 0.5f, 0.8f},
        {f->LbHp, &G::GetLocalLabelMove, 1.0f, 0.95f, 0.8f, 0.75f},
        {f->SpriteComboBar, &G::GetLocalComboProgMove, 1.0f, 1.0f, 0.7f, 0.7f},
        {f->BarCombo, &G::GetLocalComboProgMove, 1.0f, 1.0f, 0.7f, 0.7f},
    };
}

}  // namespace

// ---------------------------------------------------------------------------
// HUD slots and leaving fighters

void GameScene::MoveHudToSlot(Character* fighter, int slot, bool enemySide, float seconds, bool scale) {
    // Sends each present part to its place in the slot. Without scaling the parts just move, as in
    // the run-in. With it they also take the slot's size: a hit-point bar going from slot 0 to
    // slot 1 shrinks from 1.0 by 2.2 to 0.7 by 1.4.
    for (const HudPart& part : HudParts(fighter)) {
        if (part.node == nullptr) continue;
        const engine::Vec2 to = (this->*part.point)(slot, enemySide);
        if (!scale) {
            part.node->runAction(engine::MoveTo::create(seconds, to));
            continue;
        }
        // Any slot other than 0 takes the second pair of scales.
        const bool first = slot == 0;
        part.node->runAction(engine::Spawn::create(
            engine::MoveTo::create(seconds, to),
            ScaleToDesign(seconds, first ? part.slot0x : part.slot1x, first ? part.slot0y : part.slot1y)));
    }
}

void GameScene::RemoveFallen(Character* fighter) {
    // The wait of 2 s leaves 0.3 s after the 1.7 s of blinking and fading. The reference held by
    // the call keeps the fighter alive until it is taken off the roster, even if others let go of
    // it meanwhile.
    runAction(engine::Sequence::create(Wait(kDeathSequence), Call([this, held = engine::RefPtr<Character>(fighter)] {
                                           BattleRoster::RemoveFighter(held.get());
                                       })));
}

// ---------------------------------------------------------------------------
// Transformation

std::string GameScene::GetNextClass(std::string form) {
    // The namespace is needed: without it the name would find this member function, which would
    // call itself without end. The same holds for GetImageTrans() below.
    return battle::GetNextClass(form);
}

std::string GameScene::GetImageTrans(std::string form, int up) {
    return battle::GetImageTrans(form, up);
}

// Replaces the fighter by a new object and returns it, or returns the old one when the new form
// cannot be made. Callers must go on with the returned pointer, since the old fighter is removed
// on success.
Character* GameScene::UpClassHero(Character* fighter, bool enemySide, DataHero record, bool toHighest) {
    // What the new form inherits is copied out first, because the old fighter is not to be read
    // after its removal.
    const bool flying = fighter->getIsFly();
    const float maxHp = fighter->getHero().Hp;
    const float currentHp = fighter->GetHeroHp();
    const int facing = fighter->getHuongHero();
    const engine::Vec2 at = fighter->getPosition();
    const std::string target = toHighest ? fighter->GetClassHero() : battle::GetNextClass(fighter->getHerosClass());

    // The new form is made while the old one is still in place, so a failure changes nothing in
    // the battle.
    Character* next = NewFighter(record, target, at, enemySide);
    if (next == nullptr) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "form %s of %s could not be made", target.c_str(),
                            record.HeroName.c_str());
        return fighter;
    }
    BattleRoster::RemoveFighter(fighter);
    Character& f = *next;
    f.setHuongHero(facing);
    f.setIsMoveBar(enemySide);
    const float fx = static_cast<float>(facing);
    // The steps build on each other: the layout sets places and scales, joining replaces the order
    // and scale for the stage, and the stats step may hide or move bars that the layout put into
    // the HUD. SetNewStat() then gets the old form's current and maximum hit points.
    LayOutNewForm(f, enemySide, at, fx);
    JoinNewForm(f, at, flying);
    const FormStats stats = enemySide ? BossFormStats(f, record, at, fx) : HeroFormStats(f, record, target);
    f.SetNewStat(stats.multiplier, currentHp, maxHp);
    ShowFormTitle(f, at, stats.title);
    return next;
}

// The new form's parts at the old one's place and its bars at slot 0, each
// at its scale, facing the old form's way (`fx`, 1 or -1).
void GameScene::LayOutNewForm(Character& f, bool enemySide, const engine::Vec2& at, float fx) {
    PlaceOnScreen(f.SpriteAvatar, GetLocalIconMove(0, enemySide));
    for (engine::Node* bar : {static_cast<engine::Node*>(f.SpriteEmptyHp), static_cast<engine::Node*>(f.BarLostHp),
                              static_cast<engine::Node*>(f.BarHp)}) {
        PlaceOnScreen(bar, GetLocalProgressMove(0, enemySide));
    }
    for (engine::Node* bar : {static_cast<engine::Node*>(f.SpriteEmptyKi), static_cast<engine::Node*>(f.BarLostKi),
                              static_cast<engine::Node*>(f.BarKi)}) {
        PlaceOnScreen(bar, GetLocalKiProgressMove(0, enemySide));
    }
    PlaceOnScreen(f.LbHp, GetLocalLabelMove(0, enemySide));
    // The combo bar is placed for heroes only; BossFormStats() hides it on an enemy.
    if (!enemySide) {
        PlaceOnScreen(f.SpriteComboBar, GetLocalComboProgMove(0, false));
        PlaceOnScreen(f.BarCombo, GetLocalComboProgMove(0, false));
    }
    PlaceOnScreen(f.LbHit, {at.x, at.y + DesignY(45.0f)});
    PlaceOnScreen(f.SpriteAura, at);
    PlaceOnScreen(f.SpriteShadow, {at.x, at.y - DesignY(10.0f)});
    PlaceOnScreen(f.SpriteDef, {at.x, at.y + DesignY(12.0f)});
    PlaceOnScreen(f.SpriteFlash, at);
    // These four lie 650 units ahead of the fighter. At x 400, scale 1 and facing left (-1), they
    // go to -250.
    for (engine::Node* ahead :
         {static_cast<engine::Node*>(f.SpriteFinish), static_cast<engine::Node*>(f.SpriteZant),
          static_cast<engine::Node*>(f.SpriteCauZant), static_cast<engine::Node*>(f.SpriteZantNho)}) {
        PlaceOnScreen(ahead, {at.x + DesignX(650.0f) * fx, at.y});
    }

    // The slot 0 scales go with the slot 0 places above, whichever slot the old form's bars were
    // in.
    for (const HudPart& part : HudParts(&f)) Scale(part.node, part.slot0x, part.slot0y);
    // A negative fx mirrors the part, so the parts scaled with it face the same way as the
    // fighter.
    Scale(f.SpriteFlash, fx, 1.0f);
    Scale(f.SpriteShadow, fx, 1.0f);
    Scale(f.SpriteDef, 1.1f * fx, 1.1f);
    Scale(f.SpriteAura, 1.15f * fx, 1.0f);
    Scale(f.LbHit, 0.0f, 0.0f);
    Scale(f.SpriteHit, 1.3f, 1.3f);
    Scale(f.SpriteFight, 1.0f, 1.0f);
    // The plate starts with no height; ShowFormTitle() opens it from there.
    Scale(f.SpriteTitleZant, 1.1f, 0.0f);
    Scale(f.LbHeroSkill, 0.65f, 0.65f);
    Scale(f.SpriteZant, 2.15f * fx, 2.2f);
    Scale(f.SpriteCauZant, 0.0f, 0.0f);
    Scale(f.SpriteZantNho, 1.5f * fx, 1.5f);
    f.SetAllOrder(kTransformOrder);
    f.setScales(kNewFormScale);
    f.SetALLScale();
}

// The new form joins the layers at the old one's depth, in the air when the
// old one flew, with its ki full.
void GameScene::JoinNewForm(Character& f, const engine::Vec2& at, bool flying) {
    f.AddToLayersAfterFormChange(this, LayerBattle);
    const float H = DesignSize::Current().visible.height;
    // The depth comes from the old form's height on the screen, so the new one overlaps the other
    // fighters as the old one did. The wide stage keeps the transform order.
    if (!IsWideStage) f.SetAllOrder(FighterDepth(H, at.y));
    if (flying) {
        f.setIsFly(true);
        // The shadow is hidden for a form that starts in the air, as SwapInFrontOfBoss() does for
        // a flying hero.
        if (f.SpriteShadow != nullptr) f.SpriteShadow->setVisible(false);
    }
    if (f.SpriteAvatar != nullptr) f.SpriteAvatar->setTexture(f.GetHeroName() + "Avatar.png");
    for (engine::ProgressTimer* ki : {f.BarKi, f.BarLostKi}) {
        if (ki != nullptr) ki->setPercentage(100.0f);
    }
    f.RunEffectKi(100.0f, 0.0f, 0.5f);
    // This replaces the scale set by LayOutNewForm(): 0.95 stays on the wide stage, while the
    // narrow one goes down to 0.85.
    f.setScales(IsWideStage ? kNewFormScale : kNarrowScale);
    f.SetALLScale();
}

// A hero's form takes its skill row's name and attack rise, and a partner's AI.
GameScene::FormStats GameScene::HeroFormStats(Character& f, const DataHero& record, const std::string& target) {
    // An empty title and a multiplier of 1 are what is returned when no skill row fits the form.
    FormStats stats{"", 1.0f};
    const std::vector<DataSkill> skills = f.getDataHeroSkill();
    const int entry = FormSkillEntry(target);
    // The sign is tested before the cast, since a negative entry turned into size_t would become a
    // huge index. The second test covers heroes with fewer rows than the form asks for.
    if (entry >= 0 && static_cast<size_t>(entry) < skills.size()) {
        stats.title = skills[static_cast<size_t>(entry)].SkillName;
        // AtkAdd is a percentage of the whole, not an addition: 120 gives a multiplier of 1.2. The
        // float divisor keeps the fraction.
        stats.multiplier = skills[static_cast<size_t>(entry)].AtkAdd / 100.0f;
    } else {
        // A form without its skill row keeps the record's stats rather than none.
        engine::platformLog(engine::LogLevel::Warn, kLogTag, "form %s of %s has no skill row", target.c_str(),
                            record.HeroName.c_str());
    }
    f.SetAI(SetAIEnemy(record.HeroStar, kPartnerAttackSlot, true));
    f.setIndexAttack(kPartnerAttackSlot);
    f.setMaxCombo(SetMaxComboByLv(f.GetHeroLv()));
    // Heroes get a fixed defence rate, while a boss's is worked out from both levels in
    // BossFormStats().
    f.setDefRate(kHeroDefRate);
    f.setIsMoveBar(false);
    return stats;
}

// A boss's form: a floating hit-point bar instead of the HUD, a cry, half
// again the stats and an enemy's AI.
GameScene::FormStats GameScene::BossFormStats(Character& f, const DataHero& record, const engine::Vec2& at, float fx) {
    // The layout has already placed these as HUD parts, so they are hidden again here for a boss.
    // Missing ones are skipped.
    for (engine::Node* hidden : {static_cast<engine::Node*>(f.LbHp), static_cast<engine::Node*>(f.SpriteAvatar),
                                 static_cast<engine::Node*>(f.SpriteEmptyKi), static_cast<engine::Node*>(f.BarLostKi),
                                 static_cast<engine::Node*>(f.BarKi), static_cast<engine::Node*>(f.SpriteComboBar),
                                 static_cast<engine::Node*>(f.BarCombo)}) {
        if (hidden != nullptr) hidden->setVisible(false);
    }
    for (engine::Node* bar : {static_cast<engine::Node*>(f.SpriteEmptyHp), static_cast<engine::Node*>(f.BarLostHp),
                              static_cast<engine::Node*>(f.BarHp)}) {
        if (bar == nullptr) continue;
        // The bar starts transparent. FadeFloatingBar() acts on a fully opaque bar, so it leaves
        // this one alone until something shows it.
        bar->setOpacity(0);
        SetDesignScale(bar, 0.35f, 0.75f);
        bar->setPosition(at.x + DesignX(10.0f) * fx, at.y + DesignY(140.0f));
    }
    f.setIndexAttack(kPartnerAttackSlot);
    // The star level comes from the first enemy record, or from the record of the form itself when
    // there is no enemy data.
    f.SetAI(SetAIEnemy(EnemyData.empty() ? record.HeroStar : EnemyData.front().HeroStar, kPartnerAttackSlot, false));
    f.setMaxCombo(SetMaxComboByLv(f.GetHeroLv()));
    // The rate depends on the opponent's level, so without an active hero it is left as it was.
    if (Character* hero = ActiveHero()) f.setDefRate(SetDefRate(hero, &f));
    return {"Aghhhhhhhh!", kBossFormMultiplier};
}

// The form's title plate over its head, shown for 1.1 s.
void GameScene::ShowFormTitle(Character& f, const engine::Vec2& at, const std::string& title) {
    // Opens the plate in 0.1 s, shows the text on it, and takes the text away before the plate
    // closes, so the text is not shown over a closed plate.
    f.LuyenLuc();
    f.SetLbHeroSkill(title);
    const engine::Vec2 plate(at.x + DesignX(20.0f), at.y + DesignY(170.0f));
    PlaceOnScreen(f.SpriteTitleZant, plate);
    PlaceOnScreen(f.LbHeroSkill, plate);
    // The animation needs both parts; with one missing neither is animated.
    if (f.SpriteTitleZant != nullptr && f.LbHeroSkill != nullptr) {
        // The calls run later, when the fighter may have been replaced or removed, so they hold
        // the label by reference count.
        const engine::RefPtr<engine::Node> label(f.LbHeroSkill);
        f.SpriteTitleZant->runAction(engine::Sequence::create(
            ScaleToDesign(0.1f, 1.1f, 1.2f), Call([label] { label->setVisible(true); }), Wait(1.1f),
            Call([label] { label->setVisible(false); }), ScaleToDesign(0.1f, 1.1f, 0.0f)));
    }
}

// ---------------------------------------------------------------------------
// Hero change

void GameScene::ChangeHeroes(int leaving) {
    // The leaving hero is the one not in control, whatever index is passed:
    // the scene is locked until the hand-back below, so it must always come.
    if (Heroes.size() >= 2) leaving = IndexHero == 0 ? 1 : 0;
    // IndexHero must already point at the hero coming in, because ActiveHero() is taken as the
    // incoming one. With IndexHero 0 the outgoing hero is number 1, and the other way round.
    Character* incoming = ActiveHero();
    // With fewer than two heroes there is nobody to swap. The bars then stay where they are, but
    // the hand-back is still scheduled.
    Character* outgoing = Heroes.size() >= 2 ? Heroes[static_cast<size_t>(leaving)] : nullptr;
    ShowActionButton(false);
    ShowActionBar(false);
    // A hero left charging ki would come into the change in that state, so it is sent towards idle
    // first.
    if (incoming != nullptr && incoming->getheroActionState() == HeroStateChargeKi) {
        incoming->setheroActionState(HeroStateToIdle);
    }
    if (incoming != nullptr && outgoing != nullptr) {
        MoveHudToSlot(incoming, 0, false, 0.3f, true);
        MoveHudToSlot(outgoing, 1, false, 0.3f, true);
    }

    // The hand-back is scheduled before the early return below, so it also comes in modes without
    // a boss and when a fighter is missing. After 1 s the standing fighters start from idle with
    // no AI action pending, and the buttons, script and frame are released.
    runAction(engine::Sequence::create(Wait(1.0f), Call([this] {
                                           for (const std::vector<Character*>* side : {&Enemies, &Heroes}) {
                                               for (Character* fighter : *side) {
                                                   // The fallen keep their state, and fighters already
                                                   // idle are skipped so that their idle actions are
                                                   // not started again.
                                                   if (fighter->GetHeroHp() <= 0.0f ||
                                                       fighter->getheroActionState() == HeroStateIdle)
                                                       continue;
                                                   fighter->setAIControl(AIActionNone);
                                                   fighter->setTimeFinish(0.0f);
                                                   fighter->setheroActionState(HeroStateIdle);
                                                   fighter->IdleActions();
                                               }
                                           }
                                           ShowActionButton(true);
                                           EndScript(ScriptHolder::HeroChange);
                                           HoldFrame(FrameHolder::HeroChange, false);
                                       })));

    // Outside the boss modes the change is complete with the HUD move and the hand-back; the
    // heroes' places are not touched.
    if (!IsBossMode(ModeGame) || Enemies.empty() || incoming == nullptr || outgoing == nullptr) return;
    SwapInFrontOfBoss(incoming, outgoing);
}

// In a boss battle the boss turns to the incoming hero, which runs in from
// the side away from it to where the outgoing one stood; that one leaves,
// or blinks out when fallen.
void GameScene::SwapInFrontOfBoss(Character* incoming, Character* outgoing) {
    Character* boss = Enemies.front();
    // The boss's running actions are stopped before its state is reset, so that a move begun
    // against the outgoing hero does not go on.
    boss->StopActionAll();
    // The boss's target is given by hero id and has to be changed along with the hero.
    boss->setIdEnemy(incoming->GetHeroId());
    boss->setAIControl(AIActionNone);
    boss->setTimeFinish(0.0f);
    boss->setheroActionState(HeroStateIdle);

    // Copied before the outgoing hero is sent away, because it is the spot the incoming one runs
    // to.
    const engine::Vec2 p = outgoing->getPosition();
    incoming->SetVisiableHero(true);
    const bool flying = outgoing->getIsFly();
    // The incoming hero takes over the outgoing one's flight, since it ends at the same height,
    // and its shadow is shown or hidden to match.
    incoming->setIsFly(flying);
    if (incoming->SpriteShadow != nullptr) incoming->SpriteShadow->setVisible(!flying);

    // The incoming hero enters on the side away from the boss, facing it.
    const float far = DesignX(1200.0f);
    const float bossX = boss->getPositionX();
    // True when the outgoing hero stands right of the boss. The two cases differ at equal x, where
    // the entry is from the right if the boss faces right. With the boss at 600, the hero at 900
    // and a scale of 1, the entry x is 2100 and the incoming hero faces left.
    bool fromRight = boss->getHuongHero() > 0 ? !(p.x < bossX) : p.x > bossX;
    // The low y serves the outgoing hero, which is sent to this point. The incoming one uses just
    // the x.
    const engine::Vec2 entry(fromRight ? p.x + far : p.x - far, DesignY(-1000.0f));
    incoming->setHuongHero(fromRight ? -1 : 1);

    if (outgoing->GetHeroHp() > 0.0f) {
        outgoing->SwapHero(entry);
    } else {
        outgoing->StopActionAll();
        // The state is set at once, so the hero counts as dead while it blinks, and again when the
        // fade ends.
        outgoing->setheroActionState(HeroStateDead);
        // The reference keeps the fallen hero alive for the call at the end of the sequence.
        const engine::RefPtr<Character> fallen(outgoing);
        outgoing->runAction(engine::Sequence::create(engine::Blink::create(1.5f, 10), engine::FadeOut::create(0.2f),
                                                     Call([fallen] { fallen->setheroActionState(HeroStateDead); })));
        // The overlays are sprites of their own and do not take part in the hero's actions here,
        // so they get the same blink and a fade of about the same length.
        for (engine::Sprite* overlay : outgoing->Overlays()) {
            overlay->runAction(
                engine::Sequence::create(engine::Blink::create(1.5f, 10), engine::FadeOut::create(0.22f)));
        }
        RunIfPresent(outgoing->SpriteShadow, engine::Sequence::create(Wait(1.5f), engine::FadeOut::create(0.2f)));
    }
    // The facing was set above, and this call applies it to the hero's sprites before the run
    // begins.
    FlipXHero(incoming);
    // The start has the entry's x but the height of the outgoing hero's place, so the run to it is
    // level.
    const engine::Vec2 start(entry.x, p.y);
    incoming->setPosition(start);
    // Overlays and shadow are placed one by one; setting the hero's own position is not relied on
    // to carry them along.
    for (engine::Sprite* overlay : incoming->Overlays()) overlay->setPosition(start);
    PlaceOnScreen(incoming->SpriteShadow, {start.x, start.y - DesignY(10.0f)});
    incoming->runWithDirection(p, 0.0f);
}
