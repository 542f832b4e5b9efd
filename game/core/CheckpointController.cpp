/*
 * Runs a chain in which one checkpoint at a time is active and listened to. Start hides them all
 * and makes the first current; each activation calls reached, which moves on to the next or ends
 * the chain in finish. makeCurrent and finish both go through release, so at most one subscription
 * is held.
 */
#include "game/core/CheckpointController.h"

#include <string>

#include "game/shared/PrefKeys.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

namespace {

constexpr int kChainReward = 1000;

}  // namespace

void CheckpointController::describe(engine::Describe<CheckpointController>& d) {
    d.field("checkpoints", &CheckpointController::checkpoints);
    d.field("arrow", &CheckpointController::arrow);
    d.field("mainArrow", &CheckpointController::mainArrow);
    d.field("levelCompleted", &CheckpointController::levelCompleted);
}

void CheckpointController::Start() {
    mainArrow->SetActive(false);
    arrow->gameObject().SetActive(true);
    for (const auto& checkpoint : checkpoints) checkpoint->gameObject().SetActive(false);
    CheckpointId = 0;
    // An empty list is reported here, before entry 0 is read.
    if (checkpoints.empty()) throw engine::MissingReference("checkpoints has no entry 0");
    makeCurrent(checkpoints[0]);
}

// Stops listening to the current checkpoint (if it is still there) and forgets it.
void CheckpointController::release() {
    // This can run while that checkpoint is still raising the event, because reached is its
    // listener.
    if (Checkpoint* listened = current_.get()) listened->CheckpointActivated.Unsubscribe(subscription_);
    current_.reset();
    subscription_ = 0;
}

// Callers pass an entry of checkpoints, never current_ itself: release resets current_ before next
// is read.
void CheckpointController::makeCurrent(const engine::Ref<Checkpoint>& next) {
    if (Checkpoint* previous = current_.get()) previous->gameObject().SetActive(false);
    release();
    Checkpoint& checkpoint = *next;
    current_ = next;
    // Owned, so a checkpoint that outlives this controller never calls into it.
    subscription_ = checkpoint.CheckpointActivated.Subscribe(*this, [this] { reached(); });
    arrow->target = engine::Ref<engine::Transform>(&checkpoint.transform());
    // Activated last, so the listener and arrow are in place before anything can enter it.
    checkpoint.gameObject().SetActive(true);
}

void CheckpointController::reached() {
    CheckpointId += 1;
    // With three checkpoints the ids are 0, 1 and 2; reaching the third makes the id 3, which ends
    // the chain.
    if (CheckpointId < static_cast<int>(checkpoints.size())) {
        makeCurrent(checkpoints[CheckpointId]);
        return;
    }
    if (once) return;
    finish();
}

void CheckpointController::finish() {
    if (Checkpoint* last = current_.get()) last->gameObject().SetActive(false);
    release();
    arrow->gameObject().SetActive(false);
    // Only a level at the edge of progress unlocks another: with both values at 2, locks1 becomes
    // 3, and replaying level 2 then leaves it at 3.
    if (PlayerPrefs::GetInt(PrefKeys::locks1) <= PlayerPrefs::GetInt(PrefKeys::currentlevel1)) {
        once = true;
        PlayerPrefs::SetInt(PrefKeys::locks1, PlayerPrefs::GetInt(PrefKeys::locks1) + 1);
    }
    levelCompleted->SetActive(true);
    // Paid on every completed chain, whether or not it unlocked anything.
    PlayerPrefs::SetInt(PrefKeys::CurrentCash, PlayerPrefs::GetInt(PrefKeys::CurrentCash) + kChainReward);
    engine::Time::SetTimeScale(0);
}

}  // namespace game
