/*
 * Drives the two player bodies, CarScript and CarScript1, through their damage, wreck and pedal
 * code and checks what a player would notice. The fixture builds a body, one frame runs so that
 * its health is set to full, and hits are then sent through Hits::ChangeHealth with a route that
 * picks the car or the jet. Each hit is followed through health, bar fill, debug line, shell
 * colour and the destroy count in PlayerPrefs. The fixture's pointers describe the latest body
 * built, so the order of build calls matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/shared/Hits.h"
#include "game/shared/PrefKeys.h"
#include "game/vehicles/CarScript.h"
#include "game/vehicles/CarScript1.h"
#include "game/vehicles/PlayerBody.h"
#include "platform/assets/Material.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::PlayerPrefs;
using game::HealthRoute;
using game::PlayerBody;
namespace Hits = game::Hits;

// A body as the level has it: tagged "Player", its shell as child 0 painted in a shared material, a
// filled health bar and an engine sound.
class PlayerBodies : public testing_support::GameTest {
  protected:
    // Overwrites body, renderer and bar, so black() and the bar checks see only the latest body. A
    // test that needs an earlier one must copy the pointer before building again, as the pedal
    // test does with carBody.
    template <class Body>
    Body& build() {
        body = &make("Body");
        body->SetTag("Player");
        // Made before the wheels, because the order of creation is what gives the shell index 0.
        GameObject& shell = make("Shell", &body->transform());
        renderer = &shell.AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(paint.get());
        make("Wheels", &body->transform());
        bar = &make("HealthBar").AddComponent<engine::Image>();
        bar->type = engine::ImageType::Filled;
        body->AddComponent<engine::AudioSource>().playOnAwake = false;
        Body& script = body->AddComponent<Body>();
        script.carhealthbar = bar;
        return script;
    }
    // Asks for the material actually drawn and not for paint, since a wreck must turn black
    // without changing the material it shares.
    bool black() const { return renderer->drawnMaterial()->color == Color::black(); }

    // Owned by the fixture; the renderers are only handed a plain pointer to it.
    std::unique_ptr<engine::Material> paint = std::make_unique<engine::Material>("Paint");
    GameObject* body = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::Image* bar = nullptr;
};

// In both rows hitsToEmpty times step is 100, the full health: 20 hits of 5 for the car, 50 hits
// of 2 for the jet.
struct BodyCase {
    const char* name;
    bool jet;
    HealthRoute route;
    int hitsToEmpty;
    float step;
};

TEST_F(PlayerBodies, EachHitTakesAStepUntilTheNextOneWrecksTheBody) {
    paint->color = Color(0.8f, 0.1f, 0.1f, 1.0f);
    const BodyCase cases[] = {{"car", false, HealthRoute::PlayerCar, 20, 5},
                              {"jet", true, HealthRoute::PlayerJet, 50, 2}};
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt(game::PrefKeys::PlayersCarDestroys, 0);
        // The debug log keeps growing over both cases, so each case counts its lines from this
        // mark.
        const std::size_t linesBefore = debugLines().size();
        PlayerBody& script =
            c.jet ? static_cast<PlayerBody&>(build<game::CarScript1>()) : build<game::CarScript>();
        script.PlayerHealth = 30;  // whatever it was, the first frame makes it full
        step();
        ASSERT_EQ(script.PlayerHealth, 100);

        // The printed value is the health before the hit. For the car, hit 3 finds 90, prints 90,
        // leaves 85 and sets the bar to 1 - 3 * 5 / 100 = 0.85.
        for (int hit = 1; hit <= c.hitsToEmpty; ++hit) {
            const float before = script.PlayerHealth;
            Hits::ChangeHealth(c.route, *body);
            ASSERT_EQ(debugLines().back(), "Player health is" + std::to_string(static_cast<int>(before)));
            EXPECT_EQ(script.PlayerHealth, before - c.step);
            // Health moves in whole numbers, which a float holds exactly; shares such as 0.05 and
            // 0.02 are rounded, so the bar needs a tolerance.
            EXPECT_NEAR(bar->fillAmount(), 1 - hit * c.step / 100, 1e-5);
        }
        // Empty, yet still driving.
        EXPECT_EQ(script.PlayerHealth, 0);
        EXPECT_FALSE(script.IsDead);
        EXPECT_FALSE(black());
        EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PlayersCarDestroys), 0);
        EXPECT_EQ(debugLines().size() - linesBefore, static_cast<std::size_t>(c.hitsToEmpty));
        EXPECT_EQ(debugLines()[linesBefore], "Player health is100");

        // Hit 21 for the car, hit 51 for the jet: it finds health already at 0, and that is what
        // wrecks the body.
        Hits::ChangeHealth(c.route, *body);
        EXPECT_TRUE(script.IsDead);
        EXPECT_TRUE(black());
        EXPECT_EQ(paint->color, Color(0.8f, 0.1f, 0.1f, 1.0f));  // other bodies in this paint keep it
        EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PlayersCarDestroys), 1);

        // A wreck takes no more hits.
        PlayerPrefs::SetInt(game::PrefKeys::PlayersCarDestroys, 0);
        for (int i = 0; i < 3; ++i) Hits::ChangeHealth(c.route, *body);
        // The count is still one line per step taken, so neither the wrecking hit nor the three
        // after it printed anything.
        EXPECT_EQ(debugLines().size() - linesBefore, static_cast<std::size_t>(c.hitsToEmpty));
        EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PlayersCarDestroys), 0);
        EXPECT_TRUE(errorLines().empty());
        // Takes this body out of play before the next case builds another one tagged "Player".
        body->SetActive(false);
    }
}

TEST_F(PlayerBodies, HealthRestoredByThePickupPrintsAsTheGameShowsIt) {
    auto& jet = build<game::CarScript1>();
    step();
    for (int i = 0; i < 10; ++i) Hits::ChangeHealth(HealthRoute::PlayerJet, *body);
    jet.PlayerHealth = 100;  // the power-up leaves the bar and IsDead alone
    Hits::ChangeHealth(HealthRoute::PlayerJet, *body);
    EXPECT_EQ(debugLines().back(), "Player health is100");
    // The bar counts hits and not health: after 10 hits, a refill and 1 more it shows 1 - 0.22 =
    // 0.78, although the last hit started from 100.
    EXPECT_NEAR(bar->fillAmount(), 1 - 11 * 0.02f, 1e-5);
    jet.PlayerHealth = 97.5f;
    Hits::ChangeHealth(HealthRoute::PlayerJet, *body);
    EXPECT_EQ(debugLines().back(), "Player health is97.5");
}

TEST_F(PlayerBodies, AHitOnTheOtherFormsRouteOrWithoutAShellStopsThere) {
    build<game::CarScript>();
    step();
    // The body carries CarScript only, so the jet's route throws and does not fall back to the
    // script that is there.
    EXPECT_THROW(Hits::ChangeHealth(HealthRoute::PlayerJet, *body), engine::MissingReference);

    // A shell without a renderer stops the wreck where it is met: the body is marked destroyed,
    // the rest waits (the error line names it).
    auto& bare = make("Bare").AddComponent<game::CarScript>();
    make("Empty", &bare.transform());
    bare.carhealthbar = bar;
    // Must run before the health is lowered, because the first frame would set it back to 100.
    step();
    // One point is less than the car's step of 5, so a single hit wrecks the body.
    bare.PlayerHealth = 1;
    EXPECT_THROW(bare.ChangeHealth(), engine::MissingReference);
    EXPECT_TRUE(bare.IsDead);
    // The destroy count is raised after the shell is painted, so a stop at the shell leaves it at
    // 0 while IsDead is already set.
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PlayersCarDestroys), 0);
}

TEST_F(PlayerBodies, PedalHandlersSetTheEnginePitchTheLineAndTheirOwnClassFlag) {
    auto& car = build<game::CarScript>();
    GameObject* carBody = body;
    auto& jet = build<game::CarScript1>();
    GameObject* jetBody = body;
    step();
    car.OnRace();
    EXPECT_FLOAT_EQ(carBody->GetComponent<engine::AudioSource>()->pitch, 1.2f);
    EXPECT_EQ(debugLines().back(), "Helloo race");
    // The flag is static, one for each class and not for each body, so the car's pedal must leave
    // the jet's flag alone.
    EXPECT_TRUE(game::CarScript::ismove);
    EXPECT_FALSE(game::CarScript1::ismove);
    jet.OnRace();
    EXPECT_TRUE(game::CarScript1::ismove);
    car.OnStop();
    EXPECT_FLOAT_EQ(carBody->GetComponent<engine::AudioSource>()->pitch, 1.0f);
    EXPECT_EQ(debugLines().back(), "Helloo stop");
    EXPECT_FALSE(game::CarScript::ismove);
    // Stopping the car changes neither the jet's flag nor, below, the pitch of the jet's own
    // sound.
    EXPECT_TRUE(game::CarScript1::ismove);
    EXPECT_FLOAT_EQ(jetBody->GetComponent<engine::AudioSource>()->pitch, 1.2f);
}

}  // namespace
