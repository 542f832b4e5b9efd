/*
 * Plans the same city layout from fixed settings and a seed, then checks the returned plan as
 * plain data, with no engine running. The settings fix the street grid and the open areas, while
 * the seed decides the buildings, so tests that need exact coordinates use seed 7 and rely on the
 * grid alone. Areas are flat rectangles whose y is the world's z, whereas streets and crossings
 * are 3D points. Later checks build on earlier ones: streets are shown to join up before routes
 * along them are measured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/world/CityPlan.h"

namespace {

using engine::Vector3;
using game::CityArea;
using game::CityPlan;
using game::CitySettings;
using game::CityStreet;

// The level's layout: the plaza the missions stand in, a park, a harbour yard and a helipad.
CitySettings levelSettings(int seed) {
    CitySettings s;
    s.seed = seed;
    s.paletteSize = 6;
    // Compared with the y of a footprint, which is world z: buildings must lie wholly on the
    // greater side of it.
    s.harbourLine = -262.0f;
    // Corners are (x, z). The plaza stops at 80, short of the street centred on 90, so the streets
    // that ring it stay whole. The park fills the space between the streets at x = -270 and x =
    // -150 and so interrupts the grid inside it.
    s.openAreas = {{"Plaza", {-80, -80}, {80, 80}, ""},
                   {"Park", {-264, 96}, {-156, 204}, "Grass"},
                   {"Yard", {96, -262}, {204, -204}, "Paved"},
                   {"Helipad", {-24, -144}, {24, -96}, "Paved"}};
    return s;
}

// The carriageway of a street, crossings at both ends included.
CityArea carriageway(const CityStreet& s) {
    const float h = s.width * 0.5f;
    // Relies on from being the end with the smaller x and z; a reversed street would give a
    // rectangle with min above max. A street of width 12 from (90, -210) to (90, -150) becomes
    // (84, -216) to (96, -144).
    return {"", {s.from.x - h, s.from.z - h}, {s.to.x + h, s.to.z + h}, ""};
}

TEST(CityPlan, TheSameSeedGivesTheSameCityAndAnotherSeedAnotherSkyline) {
    const CityPlan a = PlanCity(levelSettings(7));
    const CityPlan b = PlanCity(levelSettings(7));
    const CityPlan c = PlanCity(levelSettings(8));
    // Stops the test here if the counts differ, because the loop indexes both lists by a's size.
    ASSERT_EQ(a.buildings.size(), b.buildings.size());
    for (size_t i = 0; i < a.buildings.size(); ++i) {
        EXPECT_EQ(a.buildings[i].height, b.buildings[i].height) << i;
        EXPECT_EQ(a.buildings[i].footprint.min.x, b.buildings[i].footprint.min.x) << i;
        EXPECT_EQ(a.buildings[i].footprint.max.y, b.buildings[i].footprint.max.y) << i;
        EXPECT_EQ(a.buildings[i].palette, b.buildings[i].palette) << i;
    }
    // The grid is the settings', whatever the seed; the buildings on it are the seed's.
    EXPECT_EQ(a.streets.size(), c.streets.size());
    EXPECT_EQ(a.blocks.size(), c.blocks.size());
    // A different count already proves the skylines differ. Heights are compared only when the
    // counts match, which keeps c's index in range.
    bool differs = a.buildings.size() != c.buildings.size();
    for (size_t i = 0; !differs && i < a.buildings.size(); ++i)
        differs = a.buildings[i].height != c.buildings[i].height;
    EXPECT_TRUE(differs);
}

// Whatever the seed: buildings stand on blocks, within the height range, clear of the streets, the
// open areas, the harbour and each other.
TEST(CityPlan, BuildingsKeepOffStreetsOpenAreasTheHarbourAndEachOther) {
    for (int seed : {1, 7, 42, 1234567}) {
        SCOPED_TRACE(seed);
        const CitySettings s = levelSettings(seed);
        const CityPlan plan = PlanCity(s);
        // Without a fair number of buildings the checks in the loop would pass by having nothing
        // to look at.
        ASSERT_GT(plan.buildings.size(), 40u);
        float tallest = 0.0f, lowest = 1e9f;
        for (size_t i = 0; i < plan.buildings.size(); ++i) {
            const game::CityBuilding& b = plan.buildings[i];
            const CityArea& fp = b.footprint;
            tallest = std::max(tallest, b.height);
            lowest = std::min(lowest, b.height);
            EXPECT_GE(b.height, s.minHeight) << fp.name;
            EXPECT_LE(b.height, s.maxHeight) << fp.name;
            EXPECT_GT(fp.min.y, s.harbourLine) << fp.name;
            // Both x edges are measured from the centre line, since a footprint may lie on either
            // side of it. In z only the far edge needs the extent, as the harbour line bounds the
            // near one.
            EXPECT_LE(std::max(std::abs(fp.min.x), std::abs(fp.max.x)), s.extent) << fp.name;
            EXPECT_LE(fp.max.y, s.extent) << fp.name;
            for (const CityArea& open : s.openAreas)
                EXPECT_FALSE(fp.overlaps(open)) << fp.name << " in " << open.name;
            for (const CityStreet& street : plan.streets)
                EXPECT_FALSE(fp.overlaps(carriageway(street))) << fp.name << " on a street";
            // Counts the blocks that hold the whole footprint once the pavement is taken off all
            // four sides. Zero means the building juts onto a pavement or off its block; two would
            // mean that blocks overlap.
            int blocks = 0;
            for (const CityArea& block : plan.blocks)
                if (fp.min.x >= block.min.x + s.pavementWidth && fp.max.x <= block.max.x - s.pavementWidth &&
                    fp.min.y >= block.min.y + s.pavementWidth && fp.max.y <= block.max.y - s.pavementWidth)
                    ++blocks;
            EXPECT_EQ(blocks, 1) << fp.name << " stands behind one block's pavement";
            // Starting at i + 1 tests each pair once and never a building against itself.
            for (size_t j = i + 1; j < plan.buildings.size(); ++j)
                EXPECT_FALSE(fp.overlaps(plan.buildings[j].footprint))
                    << fp.name << " and " << plan.buildings[j].footprint.name;
        }
        // Checked per seed, so one seed's towers cannot make up for another's flat skyline.
        EXPECT_GT(tallest, 40.0f) << "towers somewhere";
        EXPECT_LT(lowest, 15.0f) << "low shops somewhere";
    }
}

// A scripted player can drive from any crossing to any other along laid streets, and every open
// area has a street running up to it.
TEST(CityPlan, TheStreetsFormOneNetworkThatReachesEveryOpenArea) {
    const CitySettings s = levelSettings(7);
    const CityPlan plan = PlanCity(s);
    ASSERT_FALSE(plan.intersections.empty());
    // Rounds to whole units so that street ends and crossings match as map keys despite small
    // float differences. Height is ignored.
    const auto key = [](Vector3 p) { return std::make_pair(std::lround(p.x), std::lround(p.z)); };
    std::map<std::pair<long, long>, std::vector<std::pair<long, long>>> links;
    for (const CityStreet& street : plan.streets) {
        // Stored both ways, because a street can be driven in either direction.
        links[key(street.from)].push_back(key(street.to));
        links[key(street.to)].push_back(key(street.from));
        EXPECT_FALSE(street.from.x == street.to.x && street.from.z == street.to.z);
        EXPECT_TRUE(street.from.x == street.to.x || street.from.z == street.to.z)
            << "grid streets run straight";
    }
    std::set<std::pair<long, long>> reached{key(plan.intersections.front())};
    std::vector<std::pair<long, long>> todo{key(plan.intersections.front())};
    while (!todo.empty()) {
        const auto at = todo.back();
        todo.pop_back();
        // insert reports true only the first time a crossing is met, so none is queued twice and
        // the loop ends even though the grid is full of circuits.
        for (const auto& next : links[at])
            if (reached.insert(next).second) todo.push_back(next);
    }
    // A crossing cut off from the rest would be in the plan but not in reached, leaving this count
    // short.
    EXPECT_EQ(reached.size(), plan.intersections.size());

    for (const CityArea& open : s.openAreas) {
        SCOPED_TRACE(open.name);
        for (const CityStreet& street : plan.streets) {
            // The midpoint tells a street through an area from one along its edge. From (-210, 90)
            // to (-210, 150) it is (-210, 120), inside the park; from (-270, 90) to (-210, 90) it
            // is (-240, 90), outside.
            const Vector3 mid = (street.from + street.to) * 0.5f;
            EXPECT_FALSE(open.contains(mid.x, mid.z)) << "no street through it";
        }
        // A crossing on the area's rim, within a carriageway of its edge.
        bool reachedByStreet = false;
        // The area is grown by a road's width on each side, since crossings sit outside it. The
        // crossing at (-270, 90), for one, is 6 beyond the park's corner at (-264, 96).
        CityArea rim = open;
        rim.min = {open.min.x - s.roadWidth, open.min.y - s.roadWidth};
        rim.max = {open.max.x + s.roadWidth, open.max.y + s.roadWidth};
        for (Vector3 p : plan.intersections) reachedByStreet |= rim.contains(p.x, p.z);
        EXPECT_TRUE(reachedByStreet);
    }
}

TEST(CityPlan, StreetQueriesTellCarriagewayFromPavementAndOpenGround) {
    const CityPlan plan = PlanCity(levelSettings(7));
    ASSERT_FALSE(plan.blocks.empty());
    const CityArea& block = plan.blocks.front();
    const Vector3 onBlock = block.centre();
    // The two points at 95.5 and 96.5 pin the kerb between 5.5 and 6.5 from the centre line. The
    // park's point lies straight between the crossings (-270, 150) and (-150, 150), so it would be
    // on a street if the park did not interrupt it.
    const struct {
        const char* what;
        Vector3 point;
        bool street;
    } cases[] = {
        {"centre line of x = 90", {90, 0, -180}, true},
        {"kerbside lane of x = 90", {95.5f, 0, -180}, true},
        {"a crossing", {90, 0, 150}, true},
        {"the pavement beyond the kerb", {96.5f, 0, -180}, false},
        {"the middle of a block", onBlock, false},
        {"the plaza", {0, 0, 0}, false},
        {"the park", {-210, 0, 150}, false},
        {"the harbour", {0, 0, -280}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(plan.onStreet(c.point), c.street) << c.what;
    EXPECT_FALSE(plan.inBuilding({90, 0, -180}));
    EXPECT_TRUE(plan.inBuilding(plan.buildings.front().footprint.centre()));

    // The point is 3 off in both x and z. Exact comparison works because the answer is the
    // crossing itself, not a blend of positions.
    const Vector3 near = plan.nearestIntersection({93, 0, 147});
    EXPECT_EQ(near.x, 90.0f);
    EXPECT_EQ(near.z, 150.0f);
    ASSERT_NE(plan.openArea("Park"), nullptr);
    EXPECT_EQ(plan.openArea("Park")->surface, "Grass");
    EXPECT_EQ(plan.openArea("Nowhere"), nullptr);
}

// The way a scripted player drives: crossing to crossing along laid streets, the shortest one, round
// the park and the plaza rather than through them.
TEST(CityPlan, ARouteIsTheShortestWayAlongLaidStreets) {
    const CityPlan plan = PlanCity(levelSettings(7));
    // True when one street joins the two points, in either direction. A route that skipped a
    // crossing would fail this even if it ran along a street.
    const auto laid = [&](Vector3 a, Vector3 b) {
        for (const CityStreet& s : plan.streets)
            if ((s.from == a && s.to == b) || (s.from == b && s.to == a)) return true;
        return false;
    };
    // Going round the park costs 60 down to z = 90, 120 across and 60 back up, 240 instead of the
    // direct 120. Round the plaza the way by z = 90 costs 60 + 180 + 60 = 300, against 420 by z =
    // -90.
    const struct {
        const char* what;
        Vector3 from, to;
        float length;
    } cases[] = {
        {"straight up a street", {90, 0, -210}, {90, 0, 210}, 420},
        {"round the park", {-270, 0, 150}, {-150, 0, 150}, 240},
        {"round the plaza", {-90, 0, 30}, {90, 0, 30}, 300},
        {"from near a crossing to near another", {-87, 0, 33}, {93, 0, 28}, 300},
        {"staying put", {90, 0, 150}, {91, 0, 151}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Vector3> way = plan.route(c.from, c.to);
        ASSERT_FALSE(way.empty());
        // Both ends snap to the nearest crossing, so (-87, 33) starts at (-90, 30) and the short
        // stretch to it is not part of the length.
        EXPECT_EQ(way.front(), plan.nearestIntersection(c.from));
        EXPECT_EQ(way.back(), plan.nearestIntersection(c.to));
        float length = 0.0f;
        // A route that stays put is a single crossing, which gives no legs and a length of 0.
        for (size_t i = 0; i + 1 < way.size(); ++i) {
            EXPECT_TRUE(laid(way[i], way[i + 1])) << way[i].x << ", " << way[i].z;
            length += (way[i + 1] - way[i]).magnitude();
        }
        EXPECT_NEAR(length, c.length, 0.01f);
    }
    // A pitch of zero lays no grid, and the route must then come back empty rather than hold a
    // made-up point.
    EXPECT_TRUE(PlanCity(CitySettings{.pitch = 0}).route({0, 0, 0}, {10, 0, 10}).empty())
        << "no streets, no way";
}

}  // namespace
