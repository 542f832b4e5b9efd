/*
 * Checks that a fixed set of nine terrain tiles stays centred on a moving submarine. The world is
 * cut into sectors of 500 by 500, and the controller keeps one tile in the submarine's sector and
 * in each of the eight around it. When the submarine changes sector, tiles left outside the new
 * block are moved into its gaps rather than destroyed and made anew. The tests compare tile
 * positions with the expected block, and the controller's sector map with the tiles themselves.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/world/TerrainTileController.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::TerrainTileController;

// Builds a scene with a submarine and a controller but runs no frame, so each test can choose the
// starting position before any tile is laid.
class TerrainTileControllerTest : public testing_support::GameTest {
  protected:
    TerrainTileControllerTest() {
        std::string error;
        auto& assets = engine().system<engine::SceneManager>().assets();
        // The controller copies its tiles from this template, and tileObjects finds them by the
        // template's name.
        EXPECT_TRUE(assets.addTemplate("Tile", R"({"name": "Tile"})", error)) << error;
        sub = &make("Submarine").transform();
        tiles = &make("Tiles").AddComponent<TerrainTileController>();
        tiles->terrainPrefab = assets.findTemplate("Tile", error);
        tiles->submarineTransform = sub;
    }

    // Lists the tiles in the engine's own order, which lets a test compare two lists entry by
    // entry. The engine owns the tiles.
    std::vector<engine::GameObject*> tileObjects() const {
        std::vector<engine::GameObject*> out;
        for (const auto& g : engine_->objects())
            if (g->name == "Tile") out.push_back(g.get());
        return out;
    }
    // Tile corners, as (x, z) pairs.
    std::set<std::pair<float, float>> corners() const {
        std::set<std::pair<float, float>> out;
        for (engine::GameObject* tile : tileObjects())
            out.insert({tile->transform().position().x, tile->transform().position().z});
        return out;
    }
    // The nine corners of the block round sector (sx, sz).
    static std::set<std::pair<float, float>> block(int sx, int sz) {
        // Sector (1, 0) gives x of 0, 500 and 1000 and z of -500, 0 and 500. Such multiples are
        // exact in a float, so the sets can be compared directly.
        std::set<std::pair<float, float>> out;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) out.insert({500.0f * (sx + dx), 500.0f * (sz + dz)});
        return out;
    }
    void moveTo(float x, float z) {
        // The controller reacts during a frame, so the move shows in the tiles only after the
        // step.
        sub->SetPosition({x, -20, z});
        step();
    }
    // The map names each tile's own sector, and every tile once.
    void expectMapMatchesTiles() {
        ASSERT_EQ(tiles->terrains.size(), 9u);
        // The map could hold nine sectors and still name one tile twice; the set catches that.
        std::set<engine::GameObject*> seen;
        for (const auto& [sector, tile] : tiles->terrains) {
            ASSERT_TRUE(tile);
            EXPECT_EQ(tile->transform().position(),
                      TerrainTileController::CalculatePositionForSector(sector));
            seen.insert(tile.get());
        }
        EXPECT_EQ(seen.size(), 9u);
    }

    engine::Transform* sub = nullptr;
    TerrainTileController* tiles = nullptr;
};

TEST_F(TerrainTileControllerTest, SectorsFloorPositivesAndPutExactNegativeMultiplesOneLower) {
    // Negative values behave like dividing, dropping the fraction and taking one off: -499.5 gives
    // 0 - 1 = -1, and -500 gives -1 - 1 = -2. Plain rounding down would put -500 in sector -1, so
    // swapping it in would change the result at exact multiples.
    const std::vector<std::pair<float, float>> cases{{0, 0},      {499.9f, 0},   {500, 1},      {1234, 2},
                                                     {-0.5f, -1}, {-499.5f, -1}, {-499.9f, -1}, {-500, -2},
                                                     {-501, -2},  {-1000, -3}};
    for (const auto& [c, sector] : cases) {
        EXPECT_EQ(TerrainTileController::SectorOf({c, 0, 0}).x, sector) << c;
        // The sector's y comes from world z, not from height.
        EXPECT_EQ(TerrainTileController::SectorOf({0, 0, c}).y, sector) << c;
    }
}

TEST_F(TerrainTileControllerTest, NineTilesAreLaidRoundTheSubmarineAtStart) {
    sub->SetPosition({0, -20, 0});
    step();
    EXPECT_EQ(tileObjects().size(), 9u);
    EXPECT_EQ(corners(), block(0, 0));
    expectMapMatchesTiles();
}

// Crossing one border moves the column or row left behind; a diagonal crossing moves five.
TEST_F(TerrainTileControllerTest, CrossingASectorMovesOnlyTheTilesLeftBehindInEveryDirection) {
    struct Case {
        const char* name;
        Vector2 to;
        int moved;
    };
    // Blocks one step apart share two rows or columns, 6 tiles, so 3 move. Diagonal neighbours
    // share a 2 by 2 corner, 4 tiles, so 5 move.
    const std::vector<Case> cases{{"east", {1, 0}, 3},        {"west", {-1, 0}, 3},
                                  {"north", {0, 1}, 3},       {"south", {0, -1}, 3},
                                  {"north-east", {1, 1}, 5},  {"south-west", {-1, -1}, 5},
                                  {"north-west", {-1, 1}, 5}, {"south-east", {1, -1}, 5}};
    sub->SetPosition({250, -20, 250});
    step();
    for (const Case& c : cases) {
        // Back to the middle of sector (0, 0) before the positions are noted, so that the return
        // from the last case is not counted.
        moveTo(250, 250);
        const std::vector<engine::GameObject*> before = tileObjects();
        std::vector<Vector3> was;
        for (engine::GameObject* tile : before) was.push_back(tile->transform().position());
        moveTo(250 + 500 * c.to.x, 250 + 500 * c.to.y);
        const std::vector<engine::GameObject*> after = tileObjects();
        // Equal pointers in equal order mean that no tile was destroyed or replaced.
        EXPECT_EQ(after, before) << c.name << ": the same nine tiles";
        int moved = 0;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i]->transform().position() != was[i]) ++moved;
        EXPECT_EQ(moved, c.moved) << c.name;
        EXPECT_EQ(corners(), block(static_cast<int>(c.to.x), static_cast<int>(c.to.y))) << c.name;
        expectMapMatchesTiles();
    }
    // The controller logs this when it has a tile to move but no free sector for it, which must
    // not happen in any of the eight directions.
    EXPECT_EQ(lineCount("WARNING: empty sector not found"), 0);
}

TEST_F(TerrainTileControllerTest, FromX499ToX501TheWestColumnGoesEast) {
    sub->SetPosition({499, -20, 10});
    step();
    // Two units of travel, but across the border at 500. The columns were -500, 0 and 500; the one
    // at -500 becomes the one at 1000.
    moveTo(501, 10);
    EXPECT_EQ(corners(), block(1, 0));
    std::set<float> columns;
    for (const auto& [x, z] : corners()) columns.insert(x);
    EXPECT_EQ(columns, (std::set<float>{0, 500, 1000}));
}

TEST_F(TerrainTileControllerTest, BackAndForthAndLongJumpsKeepOneTileInEachSectorOfTheBlock) {
    sub->SetPosition({10, -20, 10});
    step();
    // Crosses the border at 0 on every pass but the first, so a tile lost or doubled by a single
    // crossing would show up here.
    for (int i = 0; i < 50; ++i) {
        moveTo(i % 2 ? -10.0f : 10.0f, 10);
        EXPECT_EQ(corners(), block(i % 2 ? -1 : 0, 0));
    }
    // 7000 / 500 is sector 14. -9000 is an exact negative multiple, so it falls one lower than
    // -18, in sector -19. The old and new blocks share nothing.
    moveTo(7000, -9000);  // many sectors at once: every tile moves
    EXPECT_EQ(corners(), block(14, -19));
    expectMapMatchesTiles();
    EXPECT_EQ(tileObjects().size(), 9u);
}

}  // namespace
