#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace game {

// A rectangle of the ground, x and z in world metres.
struct CityArea {
    std::string name;     // how missions find it ("Park"), default empty
    engine::Vector2 min;  // the corner of least x (min.x) and least z (min.y), metres, default (0, 0)
    engine::Vector2 max;  // the corner of most x and most z, metres, default (0, 0)
    std::string surface;  // what the builder lays there: "Grass", "Paved", or nothing (default)

    bool contains(float x, float z) const { return x >= min.x && x <= max.x && z >= min.y && z <= max.y; }
    // Share some ground, not only an edge.
    bool overlaps(const CityArea& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    float width() const { return max.x - min.x; }  // along x
    float depth() const { return max.y - min.y; }  // along z
    engine::Vector3 centre() const { return {(min.x + max.x) * 0.5f, 0.0f, (min.y + max.y) * 0.5f}; }
};

// One street between two neighbouring crossings, its centre line at ground level.
struct CityStreet {
    engine::Vector3 from;  // the end of least x or z
    engine::Vector3 to;    // the other end
    float width = 0.0f;    // kerb to kerb, metres
    bool alongX() const { return to.x - from.x > to.z - from.z; }
};

enum class FacadeStyle {
    Shopfront,  // low: a shop window and an awning at street level, bands above
    Bands,      // a window band per storey
    Columns,    // towers: tall window strips between piers
};

struct CityBuilding {
    CityArea footprint;   // on the block's pavement
    float height = 0.0f;  // ground to roof, metres (the roof cap and plant sit above)
    int palette = 0;      // index into the facade palette
    FacadeStyle style = FacadeStyle::Bands;
    int doorSide = 0;  // face with the street door: 0 -z, 1 +x, 2 +z, 3 -x
};

// What the city is built from: the street grid, its extent, the harbour and the open ground.
struct CitySettings {
    int seed = 1;                     // same seed, same city
    float extent = 290.0f;            // half side of the built square, metres
    float pitch = 60.0f;              // centre line to centre line, metres
    float gridOffset = 30.0f;         // a centre line falls on gridOffset + k * pitch, metres
    float roadWidth = 12.0f;          // kerb to kerb, metres
    float pavementWidth = 3.0f;       // kerb to building line, metres
    float minHeight = 6.0f;           // lowest building, metres
    float maxHeight = 80.0f;          // tallest building, metres
    float harbourLine = -250.0f;      // z of the quay edge; water lies south of it
    float minLot = 16.0f;             // narrowest block worth kerbing, metres
    int paletteSize = 1;              // facade materials to choose from
    std::vector<CityArea> openAreas;  // nothing is built here and no street crosses it
};

// The laid-out city, before and after it is built: where the streets, crossings, blocks, buildings
// and open areas are. Read-only for missions and scripted players.
struct CityPlan {
    CitySettings settings;
    std::vector<float> streetsX;                 // x of each north-south centre line, ascending
    std::vector<float> streetsZ;                 // z of each east-west centre line, ascending
    float quayRoad = 0.0f;                       // z of the road along the quay (one of streetsZ)
    std::vector<CityStreet> streets;             // every street laid, open areas left out
    std::vector<engine::Vector3> intersections;  // every place where laid streets meet, ground level
    std::vector<CityArea> blocks;                // kerbed blocks, pavement included
    std::vector<CityBuilding> buildings;

    const CityArea* openArea(std::string_view name) const;
    // On the carriageway of a laid street or crossing (not on a pavement or in an open area).
    bool onStreet(engine::Vector3 point) const;
    // The crossing closest to the point on the ground plane; the origin when there is none.
    engine::Vector3 nearestIntersection(engine::Vector3 point) const;
    // Inside a building's footprint.
    bool inBuilding(engine::Vector3 point) const;
    // The shortest way along laid streets from the crossing nearest `from` to the one nearest `to`:
    // the crossings in order, both ends included (one when they are the same; none without streets).
    std::vector<engine::Vector3> route(engine::Vector3 from, engine::Vector3 to) const;
};

// Lays out the city. Deterministic: the same settings give the same plan.
CityPlan PlanCity(const CitySettings& settings);

}  // namespace game

namespace engine {

// Content form: {"name": "Park", "min": [-270, 90], "max": [-150, 210], "surface": "Grass"}.
template <>
struct FieldCodec<game::CityArea> : PlainCopy<game::CityArea> {
    static void read(const ContentNode& node, game::CityArea& out, LoadContext& ctx);
};

}  // namespace engine
