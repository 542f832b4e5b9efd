#pragma once

#include <string>
#include <utility>

#include "tests/support/GameGlobals.h"
#include "tests/support/GameTestHelpers.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// A game test on one headless engine, with the game's program-wide state as at launch.
class GameTest : private GameGlobals, public EngineTest {
  protected:
    explicit GameTest(engine::EngineOptions options = {}) : EngineTest(std::move(options)) {}

    int lineCount(const std::string& line) const { return countLines(debugLines(), line); }
};

}  // namespace testing_support
