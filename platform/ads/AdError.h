#pragma once

#include <string>

namespace engine {

enum class AdErrorCode {
    None = 0,
    NotInitialized = 1,
    NoFill = 2,
    NotReady = 3,
    AlreadyShowing = 4,
    ShowFailed = 5,
    InitializationFailed = 6,
};

// What went wrong with a request; handlers turn it into text for their log lines.
struct AdError {
    AdErrorCode code = AdErrorCode::None;  // default none: no error
    std::string message;                   // human-readable reason, default empty

    static AdError make(AdErrorCode code);  // with the standard message for the code
    static AdError make(AdErrorCode code, std::string message);
    bool isError() const { return code != AdErrorCode::None; }
    // "No ad to show right now (code 2)"; empty for no error.
    std::string toString() const;
};

}  // namespace engine
