/*
 * Checks that the car chosen in PlayerPrefs is the one that camera, controls and enemy mark are
 * bound to. The fixture stores the choice, builds four cars and the objects to bind, and wakes a
 * SelectedCar last; the binding happens during that wake, so the tests look at the results without
 * running a frame. A choice past the end of the list must bind nothing and log one line.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/shared/PrefKeys.h"
#include "game/vehicles/CarSmoothFollow.h"
#include "game/vehicles/SelectedCar.h"
#include "game/vehicles/carcontrollerhandler.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;

// Four cars, one camera and one set of controls; the binding wakes once its settings are filled,
// as it does when content loads it.
class SelectedCarTest : public testing_support::GameTest {
  protected:
    // The choice is stored before the binding wakes, because the wake is when it is read. The
    // argument is an index from 0, while the cars are named from 1: choice 2 is "Car3".
    GameObject& build(int selected) {
        engine::PlayerPrefs::SetInt(game::PrefKeys::SelectedPlayer, selected);
        for (int i = 0; i < 4; ++i) {
            GameObject& car = make("Car" + std::to_string(i + 1));
            car.AddComponent<engine::Rigidbody>().SetUseGravity(false);
            cars[i] = &car;
        }
        follow = &make("CarCamera").AddComponent<game::CarSmoothFollow>();
        controls = &make("CarControls").AddComponent<game::carcontrollerhandler>();
        mark = &make("CarMark");
        // Starts away from the cars, so finding it later at a car's exact position shows that the
        // binding moved it.
        mark->transform().SetPosition({50, 0, 50});
        GameObject& binder = GameObject::Create("Binding");
        // Has to come before AddComponent: on an active object the component would wake at once,
        // with its list and references still empty.
        binder.SetActive(false);
        auto& binding = binder.AddComponent<game::SelectedCar>();
        for (GameObject* car : cars) binding.Cars.emplace_back(car);
        binding.follow = engine::Ref<game::CarSmoothFollow>(follow);
        binding.controls = engine::Ref<game::carcontrollerhandler>(controls);
        binding.mark = engine::Ref<GameObject>(mark);
        binder.SetActive(true);
        return binder;
    }

    GameObject* cars[4] = {};
    game::CarSmoothFollow* follow = nullptr;
    game::carcontrollerhandler* controls = nullptr;
    GameObject* mark = nullptr;
};

TEST_F(SelectedCarTest, CameraAndControlsFollowTheCarOfTheChosenRobot) {
    for (int selected = 0; selected < 4; ++selected) {
        SCOPED_TRACE(selected);
        // A fresh engine for each choice keeps earlier cars and error lines out of the next round;
        // build() then refills the fixture's pointers, which still refer to the old objects.
        engine_ = testing_support::startEngine();
        build(selected);
        EXPECT_EQ(follow->target.get(), &cars[selected]->transform());
        EXPECT_EQ(follow->parentRigidbody.get(), cars[selected]->GetComponent<engine::Rigidbody>());
        EXPECT_EQ(controls->car.get(), cars[selected]);
        // The mark the enemies chase rides on the chosen car wherever it drives.
        cars[selected]->transform().SetPosition({7, 1, -3});
        // No frame runs between the move and this check, so the mark has to follow the car
        // directly, with no offset left from where it started.
        EXPECT_EQ(mark->transform().position(), engine::Vector3(7, 1, -3));
        EXPECT_TRUE(errorLines().empty());
    }
}

TEST_F(SelectedCarTest, AChoiceWithoutACarIsOneErrorLineAndBindsNothing) {
    // The valid indices are 0 to 3, so 4 is the first one past the end.
    build(4);
    EXPECT_FALSE(follow->target);
    EXPECT_FALSE(controls->car);
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("Cars has no entry 4"), std::string::npos) << errorLines()[0];
}

}  // namespace
