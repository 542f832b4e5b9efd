/*
 * Builds error values from a code, with either a standard or a caller's message, and formats them
 * for logs.
 */
#include "platform/ads/AdError.h"

namespace engine {

namespace {
const char* standardMessage(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::None:
            return "";
        case AdErrorCode::NotInitialized:
            return "The ad service is not initialised";
        case AdErrorCode::NoFill:
            return "No ad to show right now";
        case AdErrorCode::NotReady:
            return "No ad is loaded";
        case AdErrorCode::AlreadyShowing:
            return "Another ad is showing";
        case AdErrorCode::ShowFailed:
            return "The ad could not be shown";
        case AdErrorCode::InitializationFailed:
            return "The ad service could not start";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown ad error";
}
}  // namespace

AdError AdError::make(AdErrorCode code) { return AdError{code, standardMessage(code)}; }

AdError AdError::make(AdErrorCode code, std::string message) {
    // An empty message falls back to the standard text, so the reason is not lost.
    if (message.empty()) return make(code);
    return AdError{code, std::move(message)};
}

std::string AdError::toString() const {
    // The code alone decides: with None, even a filled message is left out. NotReady with its
    // standard text gives "No ad is loaded (code 3)".
    if (!isError()) return "";
    return message + " (code " + std::to_string(static_cast<int>(code)) + ")";
}

}  // namespace engine
