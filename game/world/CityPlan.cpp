/*
 * Works out the whole city as plain data from the settings and a seed, and answers questions about
 * it. PlanCity lays the street lines first, cuts them into stretches and crossings, fills the
 * cells between with blocks, and last splits the blocks into buildings. All random choices come
 * from one generator in a fixed order, so an added, removed or moved draw changes everything
 * planned after it. The query methods on CityPlan only read the finished lists, and route treats
 * crossings as nodes and streets as links. The codec at the end reads and checks open areas from
 * content.
 */
#include "game/world/CityPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/ContentObjectReader.h"

namespace game {

namespace {

// The plan's own generator: integer steps only, so a seed gives the same city on every machine and
// nothing else that draws random numbers shifts it.
class PlanRandom {
  public:
    // Going through uint32_t gives negative seeds a defined value. Seed 0 starts the state at 0,
    // which is fine because next() adds its step before mixing.
    explicit PlanRandom(int seed)
        : state_(static_cast<uint64_t>(static_cast<uint32_t>(seed)) * 0x9E3779B97F4A7C15ull) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 24 bits, as many as a float holds exactly, so the result cannot round up to 1.
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    // With one choice or none no number is drawn, so going from one palette entry to two also
    // shifts the later draws.
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }

  private:
    uint64_t state_;
};

constexpr float kStorey = 3.4f;     // floor to floor, metres
constexpr float kRoofSlab = 0.6f;   // above the top storey, metres
constexpr float kQuayApron = 2.0f;  // paved quay between the quay road's kerb and the water, metres
constexpr float kParcelGap = 2.0f;  // passage between two buildings of a block, metres
// Shortest side, in metres, for building in a block at all and for applying a setback.
constexpr float kMinFootprint = 7.0f;

// Centre lines offset + k * pitch whose whole carriageway lies within [lo, hi].
std::vector<float> gridLines(const CitySettings& s, float lo, float hi) {
    std::vector<float> out;
    // The loop below ends when a line passes hi, which needs a positive pitch.
    if (s.pitch <= 0.0f) return out;
    const float half = s.roadWidth * 0.5f;
    // Starts one line early so rounding cannot skip the first that fits; the test against lo drops
    // it if it is too low. With the defaults and lo = -290 it tries -330 first and keeps -270. The
    // lines come out in ascending order, which the streets and blocks rely on.
    for (int k = static_cast<int>(std::ceil((lo - s.gridOffset) / s.pitch)) - 1;; ++k) {
        const float line = s.gridOffset + static_cast<float>(k) * s.pitch;
        if (line + half > hi) break;
        if (line - half >= lo) out.push_back(line);
    }
    return out;
}

bool inAnyOpenArea(const std::vector<CityArea>& areas, float x, float z) {
    for (const CityArea& a : areas)
        if (a.contains(x, z)) return true;
    return false;
}

bool overlapsAnyOpenArea(const std::vector<CityArea>& areas, const CityArea& r) {
    for (const CityArea& a : areas)
        if (a.overlaps(r)) return true;
    return false;
}

float storeyHeight(int storeys) { return static_cast<float>(storeys) * kStorey + kRoofSlab; }

// Taller toward the middle of the city, low along the harbour, the odd tower in between.
float chooseHeight(const CitySettings& s, const CityArea& block, bool onQuay, PlanRandom& rng) {
    const float lo = s.minHeight;
    const float hi = std::max(s.minHeight, s.maxHeight);
    float h;
    if (onQuay) {
        h = rng.range(lo, std::min(hi, lo + 8.0f));
    } else {
        const engine::Vector3 c = block.centre();
        const float d = std::sqrt(c.x * c.x + c.z * c.z);
        // t is 1 within 90 m of the origin and falls to 0 at 1.3 times extent. Squaring it makes
        // heights drop quickly: with the defaults, t = 0.5 at about 233 m allows 6 + 74 * 0.25 =
        // 24.5 m.
        const float t = std::clamp(1.0f - (d - 90.0f) / std::max(1.0f, s.extent * 1.3f - 90.0f), 0.0f, 1.0f);
        const float localTop = lo + (hi - lo) * t * t;
        h = rng.range(lo, std::max(lo + 6.0f, localTop));
        // The draw comes before the distance test, so it is used up for blocks far out as well.
        if (rng.unit() < 0.08f && d < s.extent * 0.75f) h = rng.range(0.6f, 1.0f) * hi;
    }
    // Rounds to whole storeys, then corrects toward the limits: 20 m becomes 6 storeys, or 21 m.
    // The upper limit wins, so when no whole number of storeys fits between the two the result can
    // lie below lo.
    int storeys = std::max(1, static_cast<int>(std::lround((h - kRoofSlab) / kStorey)));
    while (storeyHeight(storeys) > hi && storeys > 1) --storeys;
    while (storeyHeight(storeys) < lo && storeyHeight(storeys + 1) <= hi) ++storeys;
    return storeyHeight(storeys);
}

void splitParcels(const CityArea& area, int depth, PlanRandom& rng, std::vector<CityArea>& out) {
    const bool alongX = area.width() >= area.depth();
    const float longer = alongX ? area.width() : area.depth();
    // Two levels of cuts give at most four parcels. The 0.85 chance is drawn only where a cut is
    // possible, which makes the size of a block affect later draws.
    if (depth < 2 && longer >= 2.0f * kMinFootprint + kParcelGap + 4.0f && rng.unit() < 0.85f) {
        // The cut falls at 35 to 65 percent of the length left after the passage: a 42 m side is
        // cut 14 to 26 m in.
        const float cut = rng.range(0.35f, 0.65f) * (longer - kParcelGap);
        CityArea a = area, b = area;
        if (alongX) {
            a.max.x = area.min.x + cut;
            b.min.x = a.max.x + kParcelGap;
        } else {
            a.max.y = area.min.y + cut;
            b.min.y = a.max.y + kParcelGap;
        }
        splitParcels(a, depth + 1, rng, out);
        splitParcels(b, depth + 1, rng, out);
        return;
    }
    out.push_back(area);
}

int doorSideFor(const CityArea& fp, const CityArea& block) {
    // The order is -z, +x, +z, -x, the same as the door side codes. On a tie the first one wins.
    const float gaps[4] = {fp.min.y - block.min.y, block.max.x - fp.max.x, block.max.y - fp.max.y,
                           fp.min.x - block.min.x};
    return static_cast<int>(std::min_element(gaps, gaps + 4) - gaps);
}

}  // namespace

CityPlan PlanCity(const CitySettings& s) {
    CityPlan plan;
    plan.settings = s;
    PlanRandom rng(s.seed);
    const float half = s.roadWidth * 0.5f;

    plan.streetsX = gridLines(s, -s.extent, s.extent);
    // With the defaults the centre line is at -250 + 2 + 6 = -242.
    plan.quayRoad = s.harbourLine + kQuayApron + half;
    plan.streetsZ.push_back(plan.quayRoad);
    // The lower bound leaves room for a block of at least minLot between the quay road and the
    // next street.
    for (float z : gridLines(s, plan.quayRoad + s.roadWidth + s.minLot, s.extent)) plan.streetsZ.push_back(z);

    // Tests only the middle of a stretch: if that lies in an open area, the whole stretch is
    // dropped.
    const auto lay = [&](engine::Vector3 from, engine::Vector3 to) {
        if (inAnyOpenArea(s.openAreas, (from.x + to.x) * 0.5f, (from.z + to.z) * 0.5f)) return;
        plan.streets.push_back({from, to, s.roadWidth});
    };
    for (float x : plan.streetsX)
        for (size_t i = 0; i + 1 < plan.streetsZ.size(); ++i)
            lay({x, 0, plan.streetsZ[i]}, {x, 0, plan.streetsZ[i + 1]});
    for (float z : plan.streetsZ)
        for (size_t i = 0; i + 1 < plan.streetsX.size(); ++i)
            lay({plan.streetsX[i], 0, z}, {plan.streetsX[i + 1], 0, z});
    // Exact comparison works because all ends are copied from the same line values. A crossing
    // that has lost all its streets does not appear.
    for (const CityStreet& street : plan.streets)
        for (engine::Vector3 end : {street.from, street.to})
            if (std::none_of(plan.intersections.begin(), plan.intersections.end(),
                             [&](engine::Vector3 p) { return p.x == end.x && p.z == end.z; }))
                plan.intersections.push_back(end);

    // Blocks fill the cells between the centre lines, the quay and the city's edge.
    std::vector<float> xs{-s.extent};
    xs.insert(xs.end(), plan.streetsX.begin(), plan.streetsX.end());
    xs.push_back(s.extent);
    std::vector<float> zs = plan.streetsZ;
    zs.push_back(s.extent);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < zs.size(); ++j) {
            CityArea block;
            // Half a road is taken off at each street but nothing at the city's edge. Between
            // lines at -30 and 30 the block runs from -24 to 24.
            block.min = {xs[i] + (i == 0 ? 0.0f : half), zs[j] + half};
            block.max = {xs[i + 1] - (i + 2 == xs.size() ? 0.0f : half),
                         zs[j + 1] - (j + 2 == zs.size() ? 0.0f : half)};
            if (block.width() < s.minLot || block.depth() < s.minLot) continue;
            if (overlapsAnyOpenArea(s.openAreas, block)) continue;
            block.name = "Block " + std::to_string(plan.blocks.size());
            plan.blocks.push_back(block);
        }
    }

    for (const CityArea& block : plan.blocks) {
        CityArea inner = block;
        inner.min = {block.min.x + s.pavementWidth, block.min.y + s.pavementWidth};
        inner.max = {block.max.x - s.pavementWidth, block.max.y - s.pavementWidth};
        // Such a block stays in the plan as pavement without buildings.
        if (inner.width() < kMinFootprint || inner.depth() < kMinFootprint) continue;
        std::vector<CityArea> parcels;
        splitParcels(inner, 0, rng, parcels);
        const bool onQuay = block.min.y <= plan.quayRoad + half + 0.01f;
        for (const CityArea& parcel : parcels) {
            // Drawn for each parcel, even where the parcel turns out too small to use it.
            const float setback = rng.range(0.0f, 1.2f);
            CityBuilding b;
            b.footprint = parcel;
            if (parcel.width() - 2 * setback >= kMinFootprint &&
                parcel.depth() - 2 * setback >= kMinFootprint) {
                b.footprint.min = {parcel.min.x + setback, parcel.min.y + setback};
                b.footprint.max = {parcel.max.x - setback, parcel.max.y - setback};
            }
            b.footprint.name = "Building " + std::to_string(plan.buildings.size());
            b.height = chooseHeight(s, block, onQuay, rng);
            b.palette = rng.below(s.paletteSize);
            // Up to 15 m is a shop and from 40 m up columns; in between, one in four gets columns.
            // Only that middle range uses a draw.
            if (b.height <= 15.0f)
                b.style = FacadeStyle::Shopfront;
            else if (b.height >= 40.0f || rng.unit() < 0.25f)
                b.style = FacadeStyle::Columns;
            else
                b.style = FacadeStyle::Bands;
            b.doorSide = doorSideFor(b.footprint, block);
            plan.buildings.push_back(b);
        }
    }
    return plan;
}

// The pointer leads into this plan's own settings, so it must not outlive the plan. Null means no
// area has that name.
const CityArea* CityPlan::openArea(std::string_view name) const {
    for (const CityArea& a : settings.openAreas)
        if (a.name == name) return &a;
    return nullptr;
}

bool CityPlan::onStreet(engine::Vector3 p) const {
    for (const CityStreet& street : streets) {
        // Growing the stretch by half a width on all sides takes in the crossings at its ends.
        // Height is ignored.
        const float h = street.width * 0.5f;
        if (p.x >= street.from.x - h && p.x <= street.to.x + h && p.z >= street.from.z - h &&
            p.z <= street.to.z + h)
            return true;
    }
    return false;
}

// Compares squared distances on the ground. Without any crossings it returns the default vector,
// so callers should check for that case first, as route does.
engine::Vector3 CityPlan::nearestIntersection(engine::Vector3 p) const {
    engine::Vector3 best{};
    float bestDistance = std::numeric_limits<float>::infinity();
    for (engine::Vector3 c : intersections) {
        const float d = (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z);
        if (d < bestDistance) bestDistance = d, best = c;
    }
    return best;
}

bool CityPlan::inBuilding(engine::Vector3 p) const {
    for (const CityBuilding& b : buildings)
        if (b.footprint.contains(p.x, p.z)) return true;
    return false;
}

// Finds the shortest way by street length between the crossings nearest to the two points, as a
// list that includes both crossings but not the points themselves. It is empty if open areas have
// cut the two apart.
std::vector<engine::Vector3> CityPlan::route(engine::Vector3 from, engine::Vector3 to) const {
    if (intersections.empty()) return {};
    const auto indexOf = [&](engine::Vector3 p) {
        for (size_t i = 0; i < intersections.size(); ++i)
            if (intersections[i].x == p.x && intersections[i].z == p.z) return i;
        return intersections.size();
    };
    const size_t n = intersections.size();
    std::vector<std::vector<std::pair<size_t, float>>> links(n);
    for (const CityStreet& s : streets) {
        const size_t a = indexOf(s.from), b = indexOf(s.to);
        // Streets run along one axis, so the sum of the two differences is the true length.
        const float length = std::abs(s.to.x - s.from.x) + std::abs(s.to.z - s.from.z);
        links[a].emplace_back(b, length);
        links[b].emplace_back(a, length);
    }
    const size_t start = indexOf(nearestIntersection(from)), goal = indexOf(nearestIntersection(to));
    // A few hundred crossings: a plain search for the nearest unsettled one is quick enough.
    std::vector<float> distance(n, std::numeric_limits<float>::infinity());
    // n stands for no predecessor. The start keeps it, and that ends the walk back from the goal.
    std::vector<size_t> previous(n, n);
    std::vector<bool> settled(n, false);
    distance[start] = 0.0f;
    for (;;) {
        size_t at = n;
        for (size_t i = 0; i < n; ++i)
            if (!settled[i] && distance[i] < std::numeric_limits<float>::infinity() &&
                (at == n || distance[i] < distance[at]))
                at = i;
        // Once the goal is the nearest unsettled crossing its distance is final, since all lengths
        // are positive or zero.
        if (at == n || at == goal) break;
        settled[at] = true;
        for (const auto& [next, length] : links[at])
            if (distance[at] + length < distance[next]) {
                distance[next] = distance[at] + length;
                previous[next] = at;
            }
    }
    if (distance[goal] == std::numeric_limits<float>::infinity()) return {};
    std::vector<engine::Vector3> way;
    for (size_t i = goal; i != n; i = previous[i]) way.push_back(intersections[i]);
    std::reverse(way.begin(), way.end());
    return way;
}

}  // namespace game

namespace engine {

void FieldCodec<game::CityArea>::read(const ContentNode& node, game::CityArea& out, LoadContext& ctx) {
    ContentObjectReader r(node, ctx, "an open area");
    r.read("name", out.name)
        .require("min", out.min)
        .require("max", out.max)
        .read("surface", out.surface)
        .finish();
    // Something that is not an object has no fields worth checking further.
    if (!r.isObject()) return;
    if (!out.surface.empty() && out.surface != "Grass" && out.surface != "Paved")
        r.error("surface", "must be Grass, Paved or left out");
    if (out.min.x >= out.max.x || out.min.y >= out.max.y) r.error("max", "must be beyond min on both axes");
}

}  // namespace engine
