/*
 * Keeps a 3 x 3 block of tiles centred on the submarine's sector. Start builds the block, and
 * Update rebuilds it only when the sector changes. Both go through RefreshTiles, which matches the
 * tiles in the map against the nine wanted sectors, so currentSector must be set before it runs.
 */
#include "game/world/TerrainTileController.h"

#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void TerrainTileController::describe(engine::Describe<TerrainTileController>& d) {
    d.field("terrainPrefab", &TerrainTileController::terrainPrefab)
        .field("submarineTransform", &TerrainTileController::submarineTransform);
}

namespace {

// Truncates, divides by the sector size truncating, and steps one down for a negative coordinate,
// so an exact negative multiple of the size lands one sector lower than its floor.
float sectorIndex(float c) {
    // With a size of 500, 750 gives 1 and -750 gives -2. Without the step down, -0.5 and 0.5 would
    // share sector 0.
    const int whole = static_cast<int>(c);
    int index = whole / TerrainTileController::TERRAIN_SIZE;
    if (c < 0.0f) index -= 1;
    return static_cast<float>(index);
}

bool sameSector(engine::Vector2 a, engine::Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

}  // namespace

engine::Vector2 TerrainTileController::SectorOf(engine::Vector3 position) {
    return {sectorIndex(position.x), sectorIndex(position.z)};
}

engine::Vector2 TerrainTileController::CalculateCurrentSector() const {
    return SectorOf(submarineTransform->position());
}

engine::Vector3 TerrainTileController::CalculatePositionForSector(engine::Vector2 _sector) {
    return {_sector.x * TERRAIN_SIZE, 0.0f, _sector.y * TERRAIN_SIZE};
}

engine::GameObject& TerrainTileController::CreateTerrain(engine::Vector3 _position) {
    return engine::Object::Instantiate(*terrainPrefab, _position, engine::Quaternion::identity());
}

void TerrainTileController::Start() {
    currentSector = CalculateCurrentSector();
    terrains.clear();
    terrainSlots.clear();
    terrainSlots.reserve(9);
    keys_.reserve(9);
    RefreshTiles();
}

void TerrainTileController::Update() {
    const engine::Vector2 sector = CalculateCurrentSector();
    if (sameSector(sector, currentSector)) return;
    currentSector = sector;
    RefreshTiles();
}

void TerrainTileController::RefreshTiles() {
    // Each slot starts out filled if a tile already stands there. Going from sector (0, 0) to (1,
    // 0) leaves the three slots with x = 2 empty and the three tiles with x = -1 outside the
    // block.
    terrainSlots.clear();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            const engine::Vector2 slot(currentSector.x + dx, currentSector.y + dz);
            terrainSlots.emplace_back(slot, terrains.contains(slot));
        }
    auto isSlot = [this](engine::Vector2 sector) {
        for (const auto& slot : terrainSlots)
            if (sameSector(slot.first, sector)) return true;
        return false;
    };

    // The loop below rekeys map entries, so it walks a copy of the keys rather than the map
    // itself.
    keys_.clear();
    for (const auto& entry : terrains) keys_.push_back(entry.first);
    for (const engine::Vector2& key : keys_) {
        if (isSlot(key)) continue;
        std::pair<engine::Vector2, bool>* empty = nullptr;
        // In the example above, tile (-1, -1) therefore goes to (2, 1), and (-1, 1) to (2, -1).
        for (auto& slot : terrainSlots)
            if (!slot.second) empty = &slot;  // the last empty slot in slot order
        if (empty == nullptr) {
            engine::Debug::Log("WARNING: empty sector not found");
            continue;
        }
        // The map node moves with its tile, so recycling a tile allocates nothing.
        auto node = terrains.extract(key);
        node.mapped()->transform().SetPosition(CalculatePositionForSector(empty->first));
        node.key() = empty->first;
        terrains.insert(std::move(node));
        empty->second = true;
    }

    // Creates tiles only for slots that recycling could not fill: all nine on the first refresh,
    // when the map is empty.
    for (auto& slot : terrainSlots) {
        if (slot.second) continue;
        terrains[slot.first] =
            engine::Ref<engine::GameObject>(CreateTerrain(CalculatePositionForSector(slot.first)));
        slot.second = true;
    }
}

}  // namespace game
