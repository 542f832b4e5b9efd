/*
 * Lets a mark report its target to the shared tally, spending its single count on success.
 */
#include "platform/character/BulletMark.h"
#include "platform/core/Describe.h"

#include "platform/character/HitCounter.h"

namespace engine {

void BulletMark::describe(Describe<BulletMark>& d) {
    d.field("countedTags", &BulletMark::countedTags).field("progressKey", &BulletMark::progressKey);
}

bool BulletMark::MarkHit(GameObject& target) {
    if (!countPending_) return false;
    if (!HitCounter::countHit(target, countedTags, progressKey)) return false;
    // A refused hit returned above, so the mark can still count a later one.
    countPending_ = false;
    return true;
}

}  // namespace engine
