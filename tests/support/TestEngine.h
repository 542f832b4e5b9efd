#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bootstrap/Bootstrap.h"
#include "platform/core/Engine.h"

namespace testing_support {

// An engine with every service, as the game starts one.
inline std::unique_ptr<engine::Engine> startEngine(engine::EngineOptions options = {}) {
    auto made = std::make_unique<engine::Engine>(std::move(options));
    engine::Bootstrap(*made);
    return made;
}

// One engine per test, headless, with an in-memory store and captured log lines.
class EngineTest : public ::testing::Test {
  protected:
    explicit EngineTest(engine::EngineOptions options = {}) : engine_(startEngine(std::move(options))) {}

    engine::Engine& engine() { return *engine_; }
    void step(double dt = 0.02) { engine_->step(dt); }
    void runFor(double seconds, double dt = 0.02) { engine_->runFor(seconds, dt); }
    const std::vector<std::string>& debugLines() const { return engine_->log().debugLines(); }
    const std::vector<std::string>& errorLines() const { return engine_->log().errorLines(); }
    // A new active object in the current scene.
    engine::GameObject& make(const std::string& name, engine::Transform* parent = nullptr);

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
