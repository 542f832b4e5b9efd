/*
 * Keeps one message with its length and end time in unscaled nanoseconds. Reads compare that end
 * with the clock, so no step has to expire the message: current() turns empty and opacity()
 * reaches 0 by themselves. beginFrame passes link launches that failed after the press on to
 * Application.
 */
#include "platform/core/NoticeBoard.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/system/UrlOpener.h"

namespace engine {

namespace {
const std::string kNone;
}

void NoticeBoard::Post(std::string text, float seconds) {
    if (Engine* e = Engine::currentOrNull())
        if (NoticeBoard* board = e->findSystem<NoticeBoard>()) board->post(std::move(text), seconds);
}

void NoticeBoard::post(std::string text, float seconds) {
    // NaN is tested by itself because it would pass the <= 0 check as false.
    if (std::isnan(seconds) || seconds <= 0.0f) seconds = kDefaultSeconds;
    text_ = std::move(text);
    lengthNs_ = Clock::toNanos(seconds);
    endsNs_ = engine_.clock().unscaledTimeNs() + lengthNs_;
}

const std::string& NoticeBoard::current() const {
    return engine_.clock().unscaledTimeNs() < endsNs_ ? text_ : kNone;
}

float NoticeBoard::opacity() const {
    // With 0.25 s left the opacity is 0.5; above half a second it is capped at 1.
    const int64_t left = endsNs_ - engine_.clock().unscaledTimeNs();
    if (left <= 0 || lengthNs_ <= 0) return 0.0f;
    // The last half second fades out.
    return std::min(1.0f, Clock::toSeconds(left) / 0.5f);
}

void NoticeBoard::beginFrame() {
    for (const UrlLaunchFailure& failure : TakeUrlLaunchFailures())
        Application::ReportUnopenedLink(failure.url, failure.why);
}

}  // namespace engine
