#pragma once

namespace engine {
struct ShotHit;
}

namespace game {

// What the robot's gun does to what a bullet strikes, besides the marks the character kit leaves:
// a character loses health, and a damage receiver (the level's targets and planes) takes the
// bullet's damage as an "ApplyDamage" hit. A target its mark already ended takes nothing more.
void BulletLanded(const engine::ShotHit& hit);

}  // namespace game
