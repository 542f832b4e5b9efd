#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "game/shared/Hits.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace testing_support {

// Stands for every ChangeHealth() receiver on a body: the routes that reached it, in order.
class HealthTaken : public engine::Behaviour {
  public:
    std::vector<game::HealthRoute> taken;
};

// While it lives, every ChangeHealth() route records on the struck body's HealthTaken (a body without
// one stops the caller as a missing receiver does); the program's own receivers come back after.
class RecordedHealthRoutes {
  public:
    static constexpr std::array kRoutes{game::HealthRoute::EnemyCars,  game::HealthRoute::EnemyCars12,
                                        game::HealthRoute::helicopter, game::HealthRoute::Gangster,
                                        game::HealthRoute::Enemy1,     game::HealthRoute::PlayerCar,
                                        game::HealthRoute::PlayerJet};

    RecordedHealthRoutes() {
        const auto mine = recorders(std::make_index_sequence<kRoutes.size()>());
        for (std::size_t i = 0; i < kRoutes.size(); ++i)
            previous_[i] = game::Hits::RegisterChangeHealth(kRoutes[i], mine[i]);
    }
    ~RecordedHealthRoutes() {
        for (std::size_t i = 0; i < kRoutes.size(); ++i)
            game::Hits::RegisterChangeHealth(kRoutes[i], previous_[i]);
    }
    RecordedHealthRoutes(const RecordedHealthRoutes&) = delete;
    RecordedHealthRoutes& operator=(const RecordedHealthRoutes&) = delete;

  private:
    template <game::HealthRoute R>
    static void record(engine::GameObject& body) {
        engine::Ref<HealthTaken>(body.GetComponent<HealthTaken>())->taken.push_back(R);
    }
    template <std::size_t... I>
    static std::array<game::Hits::HealthReceiver, kRoutes.size()> recorders(std::index_sequence<I...>) {
        return {&record<kRoutes[I]>...};
    }

    std::array<game::Hits::HealthReceiver, kRoutes.size()> previous_{};
};

}  // namespace testing_support
