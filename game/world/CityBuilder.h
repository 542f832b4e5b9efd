#pragma once

#include <vector>

#include "game/world/CityPlan.h"
#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Builds the level's city under its object when it wakes, from a handful of settings: ground and
// harbour water, kerbed blocks, buildings with facades, street markings, lamps, trees, the open
// areas' surfaces and the wall at the edge. Everything it makes is static (colliders without rigid
// bodies, renderers, nothing that ticks). plan() tells missions and scripted players where the
// streets, crossings, blocks and open areas are.
class CityBuilder : public engine::Behaviour {
  public:
    static void describe(engine::Describe<CityBuilder>& d);

    // Layout.
    int seed = 1;                 // same seed, same city, default 1
    float extent = 290.0f;        // half side of the built square, metres, default 290
    float pitch = 60.0f;          // street centre line to centre line, metres, default 60
    float gridOffset = 30.0f;     // centre lines at gridOffset + k * pitch, metres, default 30
    float roadWidth = 12.0f;      // kerb to kerb, metres, default 12
    float pavementWidth = 3.0f;   // kerb to building line, metres, default 3
    float kerbHeight = 0.15f;     // pavement above the road, metres, default 0.15 (a car rolls over it)
    float minHeight = 6.0f;       // lowest building, metres, default 6
    float maxHeight = 80.0f;      // tallest building below its roof plant, metres, default 80
    float harbourLine = -250.0f;  // z of the quay edge, water to the south, metres, default -250
    float waterLevel = -0.5f;     // top of the water a car drives on, metres, default -0.5
    float wallHeight = 4.0f;      // the edge wall above the ground, metres, default 4
    std::vector<CityArea>
        openAreas;  // kept free of buildings and streets (give them inside the kerbs), default none
    std::vector<float> piers;     // x of each pier's centre line, metres, default none
    float pierLength = 30.0f;     // out from the quay, metres, default 30
    std::vector<float> slipways;  // x of each ramp from the quay down to the water, default none
    int groundLayer = 8;          // layer of what is walked and driven on, default 8
    int waterLayer = 4;           // layer of the water surface, default 4 ("Water")

    // Looks.
    engine::Ref<engine::Mesh> cube;      // required: every box piece
    engine::Ref<engine::Mesh> cylinder;  // lamp posts and tree trunks, default none (not drawn)
    engine::Ref<engine::Mesh> sphere;    // tree crowns and roof beacons, default none (not drawn)
    std::vector<engine::Ref<engine::Material>> palette;  // building walls, one picked per building
    engine::Ref<engine::Material> road;                  // the ground the streets are, default none (white)
    engine::Ref<engine::Material> marking;               // lane dashes and zebra stripes, default none
    engine::Ref<engine::Material> pavement;              // block tops, default none
    engine::Ref<engine::Material> kerb;                  // kerb stones, default none
    engine::Ref<engine::Material> grass;                 // "Grass" areas and verges, default none
    engine::Ref<engine::Material> paved;                 // "Paved" areas and park paths, default none
    engine::Ref<engine::Material> water;                 // the harbour, default none
    engine::Ref<engine::Material> quay;                  // quay stones, piers, slipways, default none
    engine::Ref<engine::Material> window;                // cool-lit windows, default none
    engine::Ref<engine::Material> windowWarm;            // warm-lit windows, default none
    engine::Ref<engine::Material> roof;                  // roof caps and plant rooms, default none
    engine::Ref<engine::Material> door;                  // street doors, default none
    engine::Ref<engine::Material> awning;                // shop awnings, default none
    engine::Ref<engine::Material> lampPost;              // posts and arms, default none
    engine::Ref<engine::Material> lampGlow;              // lamp heads, default none
    engine::Ref<engine::Material> trunk;                 // tree trunks, default none
    engine::Ref<engine::Material> leaves;                // tree crowns, default none
    engine::Ref<engine::Material> wall;                  // the edge wall and breakwater, default none
    engine::Ref<engine::Material> hazard;  // the stripe along the wall top and quay edge, default none
    engine::Ref<engine::Material> beacon;  // warning lights on tall roofs, default none

    // The city as laid out when the object woke (empty before).
    const CityPlan& plan() const { return plan_; }

    void Awake() override;

  private:
    CitySettings settings() const;
    void buildGround(engine::Transform& root);
    void buildHarbour(engine::Transform& root);
    void buildEdge(engine::Transform& root);
    void buildBlocks(engine::Transform& root);
    void buildBuilding(engine::Transform& parent, const CityBuilding& building, int index);
    void buildMarkings(engine::Transform& root);
    void buildOpenAreas(engine::Transform& root);
    void buildLamp(engine::Transform& parent, engine::Vector3 at, engine::Vector3 armDirection);
    void buildTree(engine::Transform& parent, engine::Vector3 at, float size);

    CityPlan plan_;
};

}  // namespace game
