#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "BattleSceneTest.h"
#include "battle/DDirect.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

namespace {

// One story battle played without a window from its creation to the hand-over
// to the transition screen. The player beats one enemy every half second of
// play, takes 4 hit points for each, and walks right whenever the go-on
// arrow blinks; everything else is the battle's own.
struct PlayedBattle {
    std::vector<std::uint64_t> frames;  // a fingerprint of every frame
    int winStar = -100;
    int lastRound = 0;
    bool handedOver = false;
};

class HeadlessBattle : public BattleSceneTest {
  protected:
    static void Mix(std::uint64_t& hash, float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    }

    static std::uint64_t Fingerprint(const GameScene* battle) {
        std::uint64_t hash = 14695981039346656037ull;
        for (const std::vector<Character*>* side : {&battle->Heroes, &battle->Enemies}) {
            for (const Character* fighter : *side) {
                Mix(hash, fighter->getPositionX());
                Mix(hash, fighter->getPositionY());
                Mix(hash, static_cast<float>(fighter->getheroActionState()));
                Mix(hash, fighter->GetHeroHp());
            }
        }
        Mix(hash, battle->BackGround1->getPositionX());
        Mix(hash, battle->BackGround2->getPositionX());
        Mix(hash, static_cast<float>(battle->Round));
        Mix(hash,
            static_cast<float>(battle->IsActionRunning() + 2 * battle->IsNextRound() + 4 * battle->IsPauseGame()));
        return hash;
    }

    PlayedBattle Play(unsigned seed) {
        StartSeeded(ModeStory, seed);
        PlayedBattle played;
        GameScene* battle = Battle();
        if (battle == nullptr) return played;
        int quiet = 0;
        for (int frame = 0; frame < 60 * 300; ++frame) {
            Drive(battle, quiet);
            played.lastRound = battle->Round;
            step();
            if (Battle() != battle) {
                played.handedOver = dynamic_cast<DDirect*>(runningScene()->getChildren().at(0)) != nullptr;
                break;
            }
            played.frames.push_back(Fingerprint(battle));
        }
        played.winStar = settings().getIntegerForKey(kUserWinStar);
        return played;
    }

    static void Drive(GameScene* battle, int& quiet) {
        Character* hero = battle->ActiveHero();
        if (battle->IsNextRound() && battle->ImgGoes->isVisible()) {
            if (hero->getheroActionState() != HeroStateMoveRight) {
                hero->setHuongHero(1);
                hero->setheroActionState(HeroStateMoveRight);
            }
            return;
        }
        if (hero->getheroActionState() == HeroStateMoveRight) hero->setheroActionState(HeroStateToIdle);
        if (battle->IsActionRunning() || battle->IsNextRound() || ++quiet < 30) return;
        quiet = 0;
        for (Character* enemy : battle->Enemies) {
            if (enemy->getheroActionState() == HeroStateDead) continue;
            enemy->SetHeroHp(-1.0f);  // its own step lays it down
            hero->SetHeroHp(hero->GetHeroHp() - 4.0f);
            break;
        }
    }
};

}  // namespace

TEST_F(HeadlessBattle, OneSeedPlaysTheSameStoryBattleFrameForFrame) {
    runScene();
    const PlayedBattle first = Play(7);
    ASSERT_TRUE(first.handedOver) << "the battle reached the transition screen";
    EXPECT_EQ(first.lastRound, 3);
    EXPECT_GE(first.winStar, 1);
    EXPECT_GT(first.frames.size(), 60u * 20u);

    const PlayedBattle again = Play(7);
    ASSERT_TRUE(again.handedOver);
    EXPECT_EQ(again.winStar, first.winStar);
    ASSERT_EQ(again.frames.size(), first.frames.size());
    EXPECT_TRUE(again.frames == first.frames);

    // The seed is what makes it the same battle: the enemies run to other places.
    const PlayedBattle other = Play(8);
    EXPECT_TRUE(other.handedOver);
    EXPECT_FALSE(other.frames == first.frames);
}
