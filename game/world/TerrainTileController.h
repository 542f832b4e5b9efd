#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The endless sea floor: nine copies of one tile in the 3 x 3 sectors round the submarine. Crossing
// into another sector moves the tiles left behind into the new gaps; none is made after the first nine.
class TerrainTileController : public engine::Behaviour {
  public:
    static void describe(engine::Describe<TerrainTileController>& d);

    static constexpr int TERRAIN_SIZE = 500;  // edge of a sector and of a tile, world units

    // Sectors compare by their whole-number indices.
    struct SectorLess {
        bool operator()(const engine::Vector2& a, const engine::Vector2& b) const {
            return a.x < b.x || (a.x == b.x && a.y < b.y);
        }
    };

    engine::Ref<engine::Template> terrainPrefab;        // one tile, origin at its lower corner, default none
    engine::Ref<engine::Transform> submarineTransform;  // only its x and z are used, default none

    engine::Vector2 currentSector;  // (working) the submarine's sector
    std::map<engine::Vector2, engine::Ref<engine::GameObject>, SectorLess>
        terrains;  // (working) tile by sector
    // (working) the nine sectors of the block in slot order, true once it holds a tile
    std::vector<std::pair<engine::Vector2, bool>> terrainSlots;

    engine::Vector2 CalculateCurrentSector() const;
    static engine::Vector2 SectorOf(engine::Vector3 position);
    static engine::Vector3 CalculatePositionForSector(engine::Vector2 _sector);
    engine::GameObject& CreateTerrain(engine::Vector3 _position);
    void RefreshTiles();

    void Start() override;
    void Update() override;

  private:
    std::vector<engine::Vector2> keys_;  // reused each refresh, so a move allocates nothing
};

}  // namespace game
