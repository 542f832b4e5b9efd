/*
 * Turns a city plan into scene objects, once, when the component wakes. Awake asks PlanCity for
 * the layout, keeps it in plan_, and then runs one build method per part of the town, each adding
 * its objects under the component's own transform. Those methods share a few helpers that create a
 * bare node, a drawn box, a drawn box that collides, or a group for parts without colliders. The
 * edge, the blocks and the markings read the plan, so it has to exist before they run. Lengths are
 * metres, the road surface is y = 0, north is +z and the harbour lies to the south.
 */
#include "game/world/CityBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rendering/Decoration.h"
#include "platform/rendering/MeshRenderer.h"

namespace game {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kStorey = 3.4f;        // floor to floor, as the plan counts storeys
constexpr float kMarkingLift = 0.04f;  // paint above the road: clear of its depth at a few hundred metres
constexpr float kWindowProud = 0.05f;  // facade pieces stand off the wall so they never flicker into it
constexpr float kEdgeMargin = 10.0f;   // ground and water beyond the wall, metres

// The position is local to the parent. A group made at {} keeps its parent's coordinates, which
// lets the build methods go on using city coordinates inside their groups.
GameObject& node(Transform& parent, std::string name, Vector3 at) {
    GameObject& g = GameObject::Create(std::move(name), &parent);
    g.transform().SetLocalPosition(at);
    return g;
}

// A group whose parts nothing collides with: paint, glass, roof trim, leaves.
GameObject& decoration(Transform& parent, std::string name) {
    GameObject& g = node(parent, std::move(name), {});
    g.AddComponent<engine::Decoration>();
    return g;
}

GameObject& piece(Transform& parent, std::string name, Vector3 at, Vector3 size, Mesh* mesh,
                  const Ref<Material>& material) {
    GameObject& g = node(parent, std::move(name), at);
    // The size becomes the object's scale, so it reads as metres for a mesh one unit across, and a
    // child of a piece would be stretched with it. Lamps, trees and buildings therefore hang their
    // parts under an unscaled node.
    g.transform().SetLocalScale(size);
    auto& r = g.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.SetSharedMaterial(material.get());
    return g;
}

// A drawn box that stops what runs into it: one collider, its own. Only what the robot bumps into
// (walls, buildings, posts) carries the city tag; the floors under its feet do not.
GameObject& slab(Transform& parent, std::string name, Vector3 at, Vector3 size, Mesh* mesh,
                 const Ref<Material>& material, int layer) {
    GameObject& g = piece(parent, std::move(name), at, size, mesh, material);
    g.layer = layer;
    // No size is set here, unlike in solidBox, because the object already carries its dimensions
    // as its scale.
    g.AddComponent<engine::BoxCollider>();
    return g;
}

// Gives an unscaled node one collider with explicit size and centre, so a lamp, a tree or a
// building made of many drawn parts collides as a single box.
void solidBox(GameObject& g, Vector3 size, Vector3 centre) {
    auto& c = g.AddComponent<engine::BoxCollider>();
    c.SetSize(size);
    c.SetCenter(centre);
}

}  // namespace

// Registers the layout values, then the meshes, then the materials. plan_ is left out because
// Awake computes it from these.
void CityBuilder::describe(engine::Describe<CityBuilder>& d) {
    d.field("seed", &CityBuilder::seed)
        .field("extent", &CityBuilder::extent)
        .field("pitch", &CityBuilder::pitch)
        .field("gridOffset", &CityBuilder::gridOffset)
        .field("roadWidth", &CityBuilder::roadWidth)
        .field("pavementWidth", &CityBuilder::pavementWidth)
        .field("kerbHeight", &CityBuilder::kerbHeight)
        .field("minHeight", &CityBuilder::minHeight)
        .field("maxHeight", &CityBuilder::maxHeight)
        .field("harbourLine", &CityBuilder::harbourLine)
        .field("waterLevel", &CityBuilder::waterLevel)
        .field("wallHeight", &CityBuilder::wallHeight)
        .field("openAreas", &CityBuilder::openAreas)
        .field("piers", &CityBuilder::piers)
        .field("pierLength", &CityBuilder::pierLength)
        .field("slipways", &CityBuilder::slipways)
        .field("groundLayer", &CityBuilder::groundLayer)
        .field("waterLayer", &CityBuilder::waterLayer);
    d.field("cube", &CityBuilder::cube)
        .field("cylinder", &CityBuilder::cylinder)
        .field("sphere", &CityBuilder::sphere);
    d.field("palette", &CityBuilder::palette)
        .field("road", &CityBuilder::road)
        .field("marking", &CityBuilder::marking)
        .field("pavement", &CityBuilder::pavement)
        .field("kerb", &CityBuilder::kerb)
        .field("grass", &CityBuilder::grass)
        .field("paved", &CityBuilder::paved)
        .field("water", &CityBuilder::water)
        .field("quay", &CityBuilder::quay)
        .field("window", &CityBuilder::window)
        .field("windowWarm", &CityBuilder::windowWarm)
        .field("roof", &CityBuilder::roof)
        .field("door", &CityBuilder::door)
        .field("awning", &CityBuilder::awning)
        .field("lampPost", &CityBuilder::lampPost)
        .field("lampGlow", &CityBuilder::lampGlow)
        .field("trunk", &CityBuilder::trunk)
        .field("leaves", &CityBuilder::leaves)
        .field("wall", &CityBuilder::wall)
        .field("hazard", &CityBuilder::hazard)
        .field("beacon", &CityBuilder::beacon);
}

// Copies over what the planner needs and leaves out what matters to drawing alone, such as
// kerbHeight, waterLevel, piers and slipways. minLot is not set here, so it keeps the default of
// CitySettings.
CitySettings CityBuilder::settings() const {
    CitySettings s;
    s.seed = seed;
    s.extent = extent;
    s.pitch = pitch;
    s.gridOffset = gridOffset;
    s.roadWidth = roadWidth;
    s.pavementWidth = pavementWidth;
    s.minHeight = minHeight;
    s.maxHeight = maxHeight;
    s.harbourLine = harbourLine;
    // An empty palette still counts as one entry, so the planner picks index 0; buildBuilding then
    // finds the palette empty and uses no material.
    s.paletteSize = std::max(1, static_cast<int>(palette.size()));
    s.openAreas = openAreas;
    return s;
}

void CityBuilder::Awake() {
    (void)*cube;  // nothing is built without the box mesh: the failure rule's one error line
    // This has to come before the build calls: buildEdge, buildBlocks and buildMarkings read
    // plan_, and with an empty plan they would leave out verges, blocks, buildings and paint.
    plan_ = PlanCity(settings());
    Transform& root = transform();
    buildGround(root);
    buildHarbour(root);
    buildEdge(root);
    buildOpenAreas(root);
    buildBlocks(root);
    buildMarkings(root);
}

void CityBuilder::buildGround(Transform& root) {
    // One slab is the ground under the whole town, and its bare surface is the roads. It is 1 m
    // thick and centred at y = -0.5, which puts its top at 0. With the defaults it spans x from
    // -300 to 300 and z from -250 to 300, so it is 550 m deep and centred at z = 25.
    const float west = -extent - kEdgeMargin, east = extent + kEdgeMargin, north = extent + kEdgeMargin;
    slab(root, "Ground", {0, -0.5f, (harbourLine + north) * 0.5f}, {east - west, 1.0f, north - harbourLine},
         cube.get(), road, groundLayer);
}

void CityBuilder::buildHarbour(Transform& root) {
    Transform& harbour = node(root, "Harbour", {}).transform();
    const float west = -extent - kEdgeMargin, east = extent + kEdgeMargin, south = -extent - kEdgeMargin;
    const float depth = 2.5f;
    // The box hangs down from waterLevel: with the default -0.5 and a depth of 2.5 its centre is
    // at -1.75 and its bottom at -3. It starts where the ground slab stops, at harbourLine, and
    // runs south past the breakwater.
    slab(harbour, "Water", {0, waterLevel - depth * 0.5f, (harbourLine + south) * 0.5f},
         {east - west, depth, harbourLine - south}, cube.get(), water, waterLayer);

    // The quay's face down to the water, and the painted edge a driver sees coming.
    Transform& trim = decoration(harbour, "QuayTrim").transform();
    // The face reaches 0.3 m below the water so that no gap shows at the surface, and 0.04 m above
    // the road. It hangs on the water side of harbourLine, while the painted edge line lies 0.6 m
    // inland.
    const float faceTop = 0.04f, faceBottom = waterLevel - 0.3f;
    piece(trim, "Face", {0, (faceTop + faceBottom) * 0.5f, harbourLine - 0.2f},
          {east - west, faceTop - faceBottom, 0.4f}, cube.get(), quay);
    piece(trim, "EdgeLine", {0, kMarkingLift * 0.5f, harbourLine + 0.6f}, {east - west, kMarkingLift, 0.3f},
          cube.get(), hazard);

    int n = 0;
    for (float x : piers) {
        const std::string name = "Pier" + std::to_string(n++);
        const float top = 0.0f, bottom = waterLevel - 0.2f;
        // A pier's top is level with the ground at y = 0, so a car drives onto it without a step.
        // With the default length it covers z from -280 to -250.
        slab(harbour, name, {x, (top + bottom) * 0.5f, harbourLine - pierLength * 0.5f},
             {8.0f, top - bottom, pierLength}, cube.get(), quay, groundLayer);
        // The lamps get a node of their own because the pier is a scaled box and would stretch
        // them. They stand 1 m from the far end and 0.6 m in from the sides of the 8 m deck, with
        // their arms pointing out over the water.
        Transform& lamps = node(harbour, name + "Lamps", {}).transform();
        buildLamp(lamps, {x - 3.4f, 0.0f, harbourLine - pierLength + 1.0f}, {-1, 0, 0});
        buildLamp(lamps, {x + 3.4f, 0.0f, harbourLine - pierLength + 1.0f}, {1, 0, 0});
    }

    // A ramp from the quay down into the water, so a car that went in can come back up.
    n = 0;
    for (float x : slipways) {
        const float run = 10.0f, thickness = 0.6f;
        const float drop = -waterLevel;
        // The slope follows from the water level: a default drop of 0.5 m over a run of 10 m gives
        // about 2.86 degrees. The factor converts radians to degrees, and the negative turn about
        // x raises the +z end, the one at the quay.
        const float tilt = std::atan2(drop, run) * 57.29578f;
        const engine::Quaternion turn = engine::Quaternion::Euler(-tilt, 0, 0);
        // The ramp is placed by its top face, since that has to meet the quay at y = 0 and the
        // water at waterLevel. topCentre is the middle of that face; going half the thickness down
        // along the ramp's own tilted axis gives the centre of the box. The length is the slanted
        // one, about 10.01 m for the defaults.
        const Vector3 topCentre{x, -drop * 0.5f, harbourLine - run * 0.5f};
        const Vector3 centre = topCentre - turn * Vector3(0, thickness * 0.5f, 0);
        const float length = std::sqrt(run * run + drop * drop);
        GameObject& ramp = slab(harbour, "Slipway" + std::to_string(n++), centre, {10.0f, thickness, length},
                                cube.get(), quay, groundLayer);
        ramp.transform().SetLocalRotation(turn);
    }
}

void CityBuilder::buildEdge(Transform& root) {
    Transform& edge = node(root, "Edge", {}).transform();
    // Wall centres lie 2 m outside extent, and reach takes each wall to the outer faces of its
    // neighbours, so the corners close. With the defaults that is 292 and 293. bottom equals the
    // underside of the water box, which lets the side walls and the breakwater close off the
    // harbour below the surface too.
    const float at = extent + 2.0f, reach = extent + 3.0f, bottom = waterLevel - 2.5f;
    const float thick = 2.0f;
    slab(edge, "North", {0, wallHeight * 0.5f, at}, {2 * reach, wallHeight, thick}, cube.get(), wall, 0)
        .SetTag(Tags::City);
    for (int side : {-1, 1})
        slab(edge, side < 0 ? "West" : "East", {side * at, (wallHeight + bottom) * 0.5f, 0},
             {thick, wallHeight - bottom, 2 * reach}, cube.get(), wall, 0)
            .SetTag(Tags::City);
    // The harbour ends at a breakwater: low enough to see the sea beyond, too high to drive over.
    const float breakTop = 1.5f;
    // Twice as thick as the other walls, so its inner face is a full thick from its centre line;
    // the stripe below uses thick there instead of half of it.
    slab(edge, "Breakwater", {0, (breakTop + bottom) * 0.5f, -at}, {2 * reach, breakTop - bottom, thick * 2},
         cube.get(), wall, 0)
        .SetTag(Tags::City);

    Transform& stripes = decoration(edge, "Stripes").transform();
    const float band = 0.35f;
    // Each stripe is 0.06 m thick and centred 0.02 m inside the town from the wall's face, so it
    // sinks 0.01 m into the wall and stands 0.05 m proud. Its top edge is 0.02 m above the wall,
    // which keeps the two surfaces apart.
    piece(stripes, "North", {0, wallHeight + 0.02f - band * 0.5f, at - thick * 0.5f - 0.02f},
          {2 * reach, band, 0.06f}, cube.get(), hazard);
    piece(stripes, "West", {-at + thick * 0.5f + 0.02f, wallHeight + 0.02f - band * 0.5f, 0},
          {0.06f, band, 2 * reach}, cube.get(), hazard);
    piece(stripes, "East", {at - thick * 0.5f - 0.02f, wallHeight + 0.02f - band * 0.5f, 0},
          {0.06f, band, 2 * reach}, cube.get(), hazard);
    piece(stripes, "Breakwater", {0, breakTop + 0.02f - band * 0.5f, -at + thick + 0.02f},
          {2 * reach, band, 0.06f}, cube.get(), hazard);

    // Verges between the outer streets and the wall, planted so the edge reads as the end of town.
    if (plan_.streetsX.empty() || plan_.streetsZ.empty()) return;
    Transform& verges = node(edge, "Verges", {}).transform();
    const float half = roadWidth * 0.5f;
    const float innerEast = plan_.streetsX.back() + half, innerWest = plan_.streetsX.front() - half;
    const float innerNorth = plan_.streetsZ.back() + half;
    const float southEnd = plan_.quayRoad - half;
    // Lays one strip of grass at kerb height and plants a row of trees down its middle. CityArea
    // is flat: its min.y and max.y are world z. Strips under 2 m in either direction are skipped.
    const auto verge = [&](const std::string& name, CityArea a, bool alongX) {
        if (a.width() < 2.0f || a.depth() < 2.0f) return;
        const Vector3 c = a.centre();
        slab(verges, name, {c.x, kerbHeight * 0.5f, c.z}, {a.width(), kerbHeight, a.depth()}, cube.get(),
             grass, groundLayer);
        const float length = alongX ? a.width() : a.depth();
        // The first tree stands 12 m in, the next ones 24 m apart, and none within 6 m of the far
        // end. A strip 100 m long gets four, at 12, 36, 60 and 84.
        for (float t = 12.0f; t < length - 6.0f; t += 24.0f) {
            const Vector3 at2 =
                alongX ? Vector3(a.min.x + t, kerbHeight, c.z) : Vector3(c.x, kerbHeight, a.min.y + t);
            buildTree(verges, at2, 1.0f);
        }
    };
    // The north strip stops at the outer streets, and the side strips run on up to extent and fill
    // the corners, so the three do not overlap.
    verge("North", {"", {innerWest, innerNorth}, {innerEast, extent}, ""}, true);
    verge("East", {"", {innerEast, southEnd}, {extent, extent}, ""}, false);
    verge("West", {"", {-extent, southEnd}, {innerWest, extent}, ""}, false);
}

void CityBuilder::buildOpenAreas(Transform& root) {
    Transform& open = node(root, "OpenAreas", {}).transform();
    for (const CityArea& area : openAreas) {
        // An area without a surface is still kept free by the planner, but nothing is drawn on it.
        if (area.surface.empty()) continue;
        const CityArea& a = area;
        if (a.width() <= 0 || a.depth() <= 0) continue;
        const Vector3 c = a.centre();
        const std::string name = area.name.empty() ? "Area" : area.name;
        if (area.surface == "Grass") {
            slab(open, name, {c.x, kerbHeight * 0.5f, c.z}, {a.width(), kerbHeight, a.depth()}, cube.get(),
                 grass, groundLayer);
            // Paths across, trees only along the rim: the field itself stays open.
            Transform& paths = decoration(open, name + "Paths").transform();
            // The paths are 0.02 m thick and rest on the grass, whose top is at kerbHeight. They
            // have no collider, so what crosses them stands on the grass slab.
            piece(paths, "AlongX", {c.x, kerbHeight + 0.01f, c.z}, {a.width(), 0.02f, 3.0f}, cube.get(),
                  paved);
            piece(paths, "AlongZ", {c.x, kerbHeight + 0.01f, c.z}, {3.0f, 0.02f, a.depth()}, cube.get(),
                  paved);
            Transform& trees = node(open, name + "Trees", {}).transform();
            // These two rows run along the south and north rims, 3 m inside. The columns on the
            // west and east rims start 20 m in and stop 16 m short, so the corners are not planted
            // twice. In an area of 100 by 100 m each row gets 7 trees and each column 5.
            for (float t = 6.0f; t < a.width() - 4.0f; t += 14.0f) {
                buildTree(trees, {a.min.x + t, kerbHeight, a.min.y + 3.0f}, 1.2f);
                buildTree(trees, {a.min.x + t, kerbHeight, a.max.y - 3.0f}, 1.2f);
            }
            for (float t = 20.0f; t < a.depth() - 16.0f; t += 14.0f) {
                buildTree(trees, {a.min.x + 3.0f, kerbHeight, a.min.y + t}, 1.2f);
                buildTree(trees, {a.max.x - 3.0f, kerbHeight, a.min.y + t}, 1.2f);
            }
        } else {
            // A paved yard at road level: concrete with painted bays, nothing to drive into.
            Transform& yard = decoration(open, name).transform();
            piece(yard, "Slab", {c.x, 0.01f, c.z}, {a.width(), 0.02f, a.depth()}, cube.get(), paved);
            // The yard slab ends at 0.02 m, and this lift puts the underside of the lines at 0.025
            // m, a small gap that keeps paint and concrete from sharing a plane.
            const float line = 0.25f, lift = 0.025f + kMarkingLift * 0.5f;
            piece(yard, "LineNorth", {c.x, lift, a.max.y - 2.0f}, {a.width() - 4.0f, kMarkingLift, line},
                  cube.get(), hazard);
            piece(yard, "LineSouth", {c.x, lift, a.min.y + 2.0f}, {a.width() - 4.0f, kMarkingLift, line},
                  cube.get(), hazard);
            piece(yard, "LineWest", {a.min.x + 2.0f, lift, c.z}, {line, kMarkingLift, a.depth() - 4.0f},
                  cube.get(), hazard);
            piece(yard, "LineEast", {a.max.x - 2.0f, lift, c.z}, {line, kMarkingLift, a.depth() - 4.0f},
                  cube.get(), hazard);
        }
    }
}

void CityBuilder::buildBlocks(Transform& root) {
    Transform& blocks = node(root, "Blocks", {}).transform();
    Transform& paving = decoration(root, "Paving").transform();
    Transform& lamps = node(root, "Lamps", {}).transform();
    Transform& trees = node(root, "StreetTrees", {}).transform();
    Transform& buildings = node(root, "Buildings", {}).transform();
    int index = 0;
    // Each planned block becomes a solid slab with its top at kerbHeight, and the paving on it is
    // only drawn. The paving is inset 0.3 m on each side, which leaves a visible rim of kerb.
    for (const CityArea& b : plan_.blocks) {
        const Vector3 c = b.centre();
        // The block is kerb stone; the pavement is laid over it inside the kerb's edge.
        slab(blocks, b.name, {c.x, kerbHeight * 0.5f, c.z}, {b.width(), kerbHeight, b.depth()}, cube.get(),
             kerb, groundLayer);
        piece(paving, b.name, {c.x, kerbHeight + 0.01f, c.z}, {b.width() - 0.6f, 0.02f, b.depth() - 0.6f},
              cube.get(), pavement);
        const float in = 0.9f;
        // Lamps on two opposite corners: every crossing gets two, one each side.
        for (int corner : {-1, 1}) {
            const Vector3 at{corner < 0 ? b.min.x + in : b.max.x - in, kerbHeight,
                             corner < 0 ? b.min.y + in : b.max.y - in};
            // The arm points west on the south-west corner and east on the north-east one, away
            // from the block. The post stands 0.9 m inside the kerb and the head hangs 1.4 m out,
            // so the head is 0.5 m over the road.
            buildLamp(lamps, at, {static_cast<float>(corner), 0, 0});
        }
        // A tree in front of every other block, mid-way along its longer pavement.
        if (index++ % 2 == 0) {
            const bool alongX = b.width() >= b.depth();
            // The tree stands 1.3 m in from the south edge, or from the west edge when the block
            // is deeper than it is wide. A square block counts as running along x.
            const Vector3 at =
                alongX ? Vector3(c.x, kerbHeight, b.min.y + 1.3f) : Vector3(b.min.x + 1.3f, kerbHeight, c.z);
            buildTree(trees, at, 0.8f);
        }
    }
    for (size_t i = 0; i < plan_.buildings.size(); ++i)
        buildBuilding(buildings, plan_.buildings[i], static_cast<int>(i));
}

void CityBuilder::buildBuilding(Transform& parent, const CityBuilding& b, int index) {
    const Vector3 c = b.footprint.centre();
    const float w = b.footprint.width(), d = b.footprint.depth(), h = b.height;
    // The node sits on the kerb-high block at the middle of the footprint, so the parts below
    // measure their height from the pavement and their x and z from the building's centre.
    GameObject& building = node(parent, b.footprint.name, {c.x, kerbHeight, c.z});
    building.SetTag(Tags::City);
    // This one box is the building's collision. The body is a piece and not a slab, because a slab
    // would add a second collider in the same place.
    solidBox(building, {w, h, d}, {0, h * 0.5f, 0});
    Mesh* box = cube.get();
    // The modulo keeps the index within the palette, and the empty case is split off first because
    // a remainder by zero is undefined.
    const Ref<Material> walls =
        palette.empty() ? Ref<Material>() : palette[static_cast<size_t>(b.palette) % palette.size()];
    piece(building.transform(), "Body", {0, h * 0.5f, 0}, {w, h, d}, box, walls).SetTag(Tags::City);

    Transform& facade = decoration(building.transform(), "Facade").transform();
    // Depends on the index and the palette number alone, so the same plan lights the same
    // buildings. With palette 0 the warm ones are buildings 0, 3, 6 and so on.
    const Ref<Material>& glass = (index * 7 + b.palette) % 3 == 0 ? windowWarm : window;
    piece(facade, "RoofCap", {0, h + 0.2f, 0}, {w + 0.4f, 0.4f, d + 0.4f}, box, roof);
    if (h > 20.0f) {
        // The roof box takes 30 percent of each side but at least 3 m, and sits on the 0.4 m cap.
        // The beacon shares its x and z, so both must move together.
        const float pw = std::max(3.0f, w * 0.3f), pd = std::max(3.0f, d * 0.3f);
        piece(facade, "Plant", {w * 0.15f, h + 0.4f + 1.25f, -d * 0.1f}, {pw, 2.5f, pd}, box, roof);
        if (h > 45.0f && sphere)
            piece(facade, "Beacon", {w * 0.15f, h + 3.4f, -d * 0.1f}, {0.6f, 0.6f, 0.6f}, sphere.get(),
                  beacon);
    }

    // Window bands and strips are boxes through the building, proud of the walls they cross: one
    // piece glazes two or four faces at once.
    const int storeys = std::max(1, static_cast<int>(std::floor(h / kStorey)));
    const float wide = w + 2 * kWindowProud, deep = d + 2 * kWindowProud;
    if (b.style == FacadeStyle::Shopfront)
        piece(facade, "Shop", {0, 1.7f, 0}, {wide, 2.4f, deep}, box, glass);
    if (b.style == FacadeStyle::Columns) {
        // The strips leave out the ground storey, where the lobby and door go, and end 1 m below
        // the roof. A building of 4.8 m or less has no room for them.
        const float bottom = kStorey + 0.4f, top = h - 1.0f;
        if (top > bottom) {
            const float y = (top + bottom) * 0.5f, tall = top - bottom;
            // About one strip per 4.5 m of wall, and at least two. A 20 m wall gets 4 strips, one
            // every 5 m and 2.75 m wide, centred at -7.5, -2.5, 2.5 and 7.5.
            const int alongX = std::max(2, static_cast<int>(w / 4.5f)),
                      alongZ = std::max(2, static_cast<int>(d / 4.5f));
            for (int i = 0; i < alongX; ++i) {
                const float step = w / static_cast<float>(alongX);
                piece(facade, "StripX" + std::to_string(i),
                      {-w * 0.5f + step * (static_cast<float>(i) + 0.5f), y, 0}, {step * 0.55f, tall, deep},
                      box, glass);
            }
            for (int i = 0; i < alongZ; ++i) {
                const float step = d / static_cast<float>(alongZ);
                piece(facade, "StripZ" + std::to_string(i),
                      {0, y, -d * 0.5f + step * (static_cast<float>(i) + 0.5f)}, {wide, tall, step * 0.55f},
                      box, glass);
            }
        }
    } else {
        // Shopfront and Bands buildings both come here. Counting starts at 1 because the ground
        // storey has its own front, so a building of one storey gets no band. The first band spans
        // 4.5 to 5.9 m.
        for (int s = 1; s < storeys; ++s)
            piece(facade, "Band" + std::to_string(s), {0, static_cast<float>(s) * kStorey + 1.8f, 0},
                  {wide, 1.4f, deep}, box, glass);
    }

    // The street side: a door, with a lobby window or a shop awning.
    const int side = b.doorSide;  // 0: -z, 1: +x, 2: +z, 3: -x
    const Vector3 out = side == 0   ? Vector3(0, 0, -1)
                        : side == 1 ? Vector3(1, 0, 0)
                        : side == 2 ? Vector3(0, 0, 1)
                                    : Vector3(-1, 0, 0);
    const bool faceAlongX = side % 2 == 0;
    const float faceWidth = faceAlongX ? w : d;
    // The distance from the building's centre to the plane of the glazing on the door side. For
    // side 1 the face looks along +x, so it is as wide as d and lies w / 2 + 0.05 out.
    const float offset = (faceAlongX ? d : w) * 0.5f + kWindowProud;
    const auto size = [&](float across, float height, float thick) {
        return faceAlongX ? Vector3(across, height, thick) : Vector3(thick, height, across);
    };
    const auto at = [&](float y, float extra) { return Vector3(0, y, 0) + out * (offset + extra); };
    // The extra distances set the layering. The 1.2 m awning is centred 0.6 m out, so it starts at
    // the glazing; the door is centred 0.06 m further out than the lobby glass and therefore shows
    // in front of it.
    if (b.style == FacadeStyle::Shopfront)
        piece(facade, "Awning", at(3.15f, 0.6f), size(faceWidth - 1.0f, 0.15f, 1.2f), box, awning);
    else
        piece(facade, "Lobby", at(1.7f, 0.02f), size(std::min(faceWidth - 2.0f, 10.0f), 2.6f, 0.1f), box,
              glass);
    piece(facade, "Door", at(1.3f, 0.08f), size(1.8f, 2.6f, 0.1f), box, door);
}

void CityBuilder::buildMarkings(Transform& root) {
    Transform& paint = decoration(root, "Markings").transform();
    Mesh* box = cube.get();
    const float y = kMarkingLift * 0.5f, t = kMarkingLift;
    int n = 0;
    for (const CityStreet& s : plan_.streets) {
        const bool alongX = s.alongX();
        const float half = s.width * 0.5f;
        // Half a street width comes off each end, so no paint lands on the crossings. Two centre
        // lines at -30 and 30 with a 12 m road leave -24 to 24. This relies on from being the
        // lower end, which is how the planner lays streets.
        const float start = (alongX ? s.from.x : s.from.z) + half, end = (alongX ? s.to.x : s.to.z) - half;
        const float line = alongX ? s.from.z : s.from.x;
        // Places a mark by its distance along the street and its offset from the centre line, so
        // that the code below is the same for both directions.
        const auto put = [&](const std::string& name, float along, float across, float lengthAlong,
                             float widthAcross) {
            const Vector3 at = alongX ? Vector3(along, y, line + across) : Vector3(line + across, y, along);
            const Vector3 size =
                alongX ? Vector3(lengthAlong, t, widthAcross) : Vector3(widthAcross, t, lengthAlong);
            piece(paint, name, at, size, box, marking);
        };
        const std::string street = "Street" + std::to_string(n++);
        // Zebra crossings at both ends, stripes parallel to the traffic.
        const int stripes = std::max(1, static_cast<int>((s.width - 1.0f) / 1.6f));
        const float first = -(static_cast<float>(stripes) - 1.0f) * 0.8f;
        for (int e = 0; e < 2; ++e) {
            const float centre = e == 0 ? start + 2.5f : end - 2.5f;
            for (int k = 0; k < stripes; ++k)
                put(street + (e == 0 ? "ZebraA" : "ZebraB") + std::to_string(k), centre,
                    first + 1.6f * static_cast<float>(k), 3.0f, 0.8f);
        }
        // The centre line, dashed, between the crossings.
        int dash = 0;
        // Each dash is 3 m long with a 4 m gap. The first starts 2 m after one crossing and the
        // last ends at least 1 m before the other, so the 48 m stretch above gets five.
        for (float a = start + 6.0f; a + 3.0f <= end - 5.0f; a += 7.0f)
            put(street + "Dash" + std::to_string(dash++), a + 1.5f, 0.0f, 3.0f, 0.2f);
    }
}

// at is the foot of the post. armDirection is expected to be a unit vector along x or z: the arm
// is made long on each axis where it is not zero, so a diagonal would give a square plate.
void CityBuilder::buildLamp(Transform& parent, Vector3 at, Vector3 armDirection) {
    GameObject& lamp = node(parent, "Lamp", at);
    lamp.SetTag(Tags::City);
    solidBox(lamp, {0.3f, 6.4f, 0.3f}, {0, 3.2f, 0});
    // Without a cylinder mesh the post is not drawn, but its collider, arm and head remain. The
    // post spans 0 to 6 m if the mesh is two units tall, hence the scale of 3.
    if (cylinder)
        piece(lamp.transform(), "Post", {0, 3.0f, 0}, {0.22f, 3.0f, 0.22f}, cylinder.get(), lampPost);
    Transform& light = decoration(lamp.transform(), "Light").transform();
    piece(light, "Arm", armDirection * 0.7f + Vector3(0, 6.0f, 0),
          {armDirection.x != 0 ? 1.4f : 0.12f, 0.12f, armDirection.z != 0 ? 1.4f : 0.12f}, cube.get(),
          lampPost);
    piece(light, "Head", armDirection * 1.4f + Vector3(0, 5.88f, 0), {0.5f, 0.16f, 0.5f}, cube.get(),
          lampGlow);
}

// size scales the trunk, crown and collider together. Only the trunk collides, so whatever passes
// under the leaves is not stopped by them.
void CityBuilder::buildTree(Transform& parent, Vector3 at, float size) {
    GameObject& tree = node(parent, "Tree", at);
    tree.SetTag(Tags::City);
    const float trunkHeight = 2.6f * size;
    solidBox(tree, {0.5f * size, trunkHeight, 0.5f * size}, {0, trunkHeight * 0.5f, 0});
    if (cylinder)
        piece(tree.transform(), "Trunk", {0, trunkHeight * 0.5f, 0},
              {0.35f * size, trunkHeight * 0.5f, 0.35f * size}, cylinder.get(), trunk);
    if (!sphere) return;
    Transform& crown = decoration(tree.transform(), "Crown").transform();
    piece(crown, "Leaves", {0, trunkHeight + 1.2f * size, 0}, Vector3(3.4f, 3.0f, 3.4f) * size, sphere.get(),
          leaves);
    piece(crown, "Top", {0.4f * size, trunkHeight + 2.3f * size, 0.2f * size},
          Vector3(2.2f, 2.0f, 2.2f) * size, sphere.get(), leaves);
}

}  // namespace game
