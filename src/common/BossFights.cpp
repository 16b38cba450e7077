/*
 * Answers mode questions from kBossFights; the range test needs its modes ascending without gaps.
 */
#include "common/BossFights.h"

bool IsBossMode(int mode) {
    return mode >= kBossFights.front().mode && mode <= kBossFights.back().mode;
}

int BossFeeForMode(int mode) {
    for (const BossFight& fight : kBossFights) {
        if (fight.mode == mode) return fight.fee;
    }
    return 0;
}
