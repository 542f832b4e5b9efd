#pragma once

// Tags by which one behaviour recognises another's object. Exact and case-sensitive; content's
// project.json declares the same list.
namespace game::Tags {

inline constexpr const char* Player = "Player";            // the player's robot and its forms
inline constexpr const char* PlayerCar = "PlayerCar";      // the player's car
inline constexpr const char* Tornado = "Tornado";          // the tornado form
inline constexpr const char* ButtonClick = "ButtonClick";  // its audio source plays the button click
inline constexpr const char* Enemy = "Enemy";              // enemy robots
inline constexpr const char* Enemy1 = "Enemy1";            // armed walkers
inline constexpr const char* Enemy2 = "Enemy2";            // armed walkers without a hit handler
inline constexpr const char* EnemyCars = "EnemyCars";      // enemy cars
inline constexpr const char* EnemyCars12 = "EnemyCars12";  // the second kind of enemy car
inline constexpr const char* Gangster = "Gangster";        // gangsters with bazookas
inline constexpr const char* helicopter = "helicopter";    // the enemy helicopter
inline constexpr const char* Metal = "Metal";              // destroyable metal targets
inline constexpr const char* Pullable = "Pullable";        // boxes the tornado pulls
inline constexpr const char* PullPillar = "PullPillar";    // pillars the tornado pulls
inline constexpr const char* Bullet = "Bullet";            // projectiles
inline constexpr const char* City = "City";                // city geometry
inline constexpr const char* Fire = "Fire";                // fire a bullet passes at no cost
inline constexpr const char* Destination = "Destination";  // the rescue destination volume
inline constexpr const char* Weapon = "Weapon";            // launcher objects
inline constexpr const char* Particle = "Particle";        // particle colliders
inline constexpr const char* MTorpedos = "MTorpedos";      // multiple-torpedo pickup
inline constexpr const char* GTorpedos = "GTorpedos";      // guided-torpedo pickup

}  // namespace game::Tags
