#pragma once

#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "support/GameTestHelpers.h"
#include "support/TestEngine.h"

namespace adtest {

// An engine whose ad service answers at once unless a test says otherwise, and a record of the
// events a test listens to.
class AdSdkTest : public testing_support::EngineTest {
  protected:
    static engine::AdSimulation instant() { return testing_support::instantAds(); }

    engine::AdSdk& sdk() { return engine().system<engine::AdSdk>(); }

    // Configured and initialised, the answer delivered.
    void start(const engine::AdSimulation& simulation = instant()) {
        sdk().configure(simulation);
        sdk().initialize({});
        step();
        ASSERT_TRUE(sdk().isInitialized());
    }

    // Records every event of a full-screen slot as "<what>" or "<what>: <error text>".
    void record(engine::FullscreenAd& ad) {
        ad.loaded.Subscribe([this](const engine::AdObject&) { events.push_back("loaded"); });
        ad.loadFailed.Subscribe(
            [this](const engine::AdError& e) { events.push_back("load failed: " + e.toString()); });
        ad.opened.Subscribe([this](const engine::AdObject&) { events.push_back("opened"); });
        ad.openFailed.Subscribe(
            [this](const engine::AdError& e) { events.push_back("open failed: " + e.toString()); });
        ad.closed.Subscribe([this](const engine::AdObject&) { events.push_back("closed"); });
    }

    void record(engine::RewardedAd& ad) {
        record(static_cast<engine::FullscreenAd&>(ad));
        ad.earned.Subscribe([this](const engine::AdObject&) { events.push_back("earned"); });
    }

    void record(engine::AdView& view) {
        view.loaded.Subscribe([this] { events.push_back("loaded"); });
        view.failedToLoad.Subscribe(
            [this](const engine::AdError& e) { events.push_back("failed to load: " + e.toString()); });
    }

    void record(engine::BannerView& view) {
        record(static_cast<engine::AdView&>(view));
        view.opened.Subscribe([this] { events.push_back("opened"); });
        view.failedToOpen.Subscribe(
            [this](const engine::AdError& e) { events.push_back("failed to open: " + e.toString()); });
        view.closed.Subscribe([this] { events.push_back("closed"); });
    }

    std::vector<std::string> events;
};

}  // namespace adtest
