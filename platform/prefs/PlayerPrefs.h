#pragma once

#include <string_view>

namespace engine {

// The game's save data through the current engine's store: integers by case-sensitive key,
// absent keys read as the default. A write is visible at once and lasts without a save call.
class PlayerPrefs {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace engine
