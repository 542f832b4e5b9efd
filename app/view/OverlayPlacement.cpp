/*
 * Finds a place for a rectangle where it covers as little as possible of what is on screen.
 * occupiedAreas collects rectangles of UI graphics, minimaps and ad views; placeOverlay takes such
 * a list and scores spots along the window's edges by covered area. Both work with y down, so UI
 * corners and minimap centres are flipped on the way in, while ad rectangles are taken as they
 * are.
 */
#include "app/view/OverlayPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapSystem.h"
#include "platform/ui/UiSystem.h"

namespace app {

using engine::Rect;

namespace {

float overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    // Both sides must be tested: for rectangles apart on both axes, w and h are both negative and
    // their product would look like a real area.
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

}  // namespace

Rect placeOverlay(engine::Vector2 size, int width, int height, const std::vector<Rect>& occupied) {
    constexpr float kMargin = 8.0f;
    constexpr float kStep = 24.0f;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // When the size does not fit, right and bottom fall back to the margin. The ranges are then
    // never reversed, `along` makes at least its middle spot, and spots.front() below is valid.
    const float left = kMargin, right = std::max(w - size.x - kMargin, left);
    const float top = kMargin, bottom = std::max(h - size.y - kMargin, top);
    std::vector<Rect> spots;
    // From the middle of an edge outwards: the middle is where the eye finds it.
    const auto along = [&](float low, float high, const auto& make) {
        const float mid = (low + high) * 0.5f;
        make(mid);
        // For a range of 8 to 100 this makes 54, then 30 and 78, and stops, as 6 and 102 are both
        // outside.
        for (float d = kStep; mid - d >= low || mid + d <= high; d += kStep) {
            if (mid - d >= low) make(mid - d);
            if (mid + d <= high) make(mid + d);
        }
    };
    // The order of these four calls is the order of preference: the first clear spot wins, and
    // among equally covered ones the earlier is kept.
    along(left, right, [&](float x) { spots.push_back({x, bottom, size.x, size.y}); });
    along(top, bottom, [&](float y) { spots.push_back({left, y, size.x, size.y}); });
    along(top, bottom, [&](float y) { spots.push_back({right, y, size.x, size.y}); });
    along(left, right, [&](float x) { spots.push_back({x, top, size.x, size.y}); });
    Rect best = spots.front();
    float least = -1.0f;
    for (const Rect& spot : spots) {
        float covered = 0.0f;
        // Areas are summed per rectangle, so a place under two stacked graphics counts twice.
        for (const Rect& r : occupied) covered += overlap(spot, r);
        if (covered == 0.0f) return spot;
        if (least < 0.0f || covered < least) {
            least = covered;
            best = spot;
        }
    }
    return best;
}

std::vector<Rect> occupiedAreas(engine::Engine& engine, int width, int height) {
    std::vector<Rect> out;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float backdrop = w * h / 3.0f;
    for (const engine::UiDrawItem& item : engine.system<engine::UiSystem>().drawList()) {
        if (item.graphic == nullptr || item.color.a <= 0.02f) continue;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const engine::Vector3& c : item.corners) {
            // Taking the extremes of all corners gives a turned graphic its upright bounding box.
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, h - c.y);
            y1 = std::max(y1, h - c.y);
        }
        const Rect r{x0, y0, x1 - x0, y1 - y0};
        if (r.width * r.height < backdrop) out.push_back(r);
    }
    for (const engine::Minimap* map : engine.system<engine::MinimapSystem>().minimaps()) {
        const engine::MinimapView view = map->contents();
        const float half = view.size * 0.5f;
        out.push_back({view.screenCentre.x - half, h - view.screenCentre.y - half, view.size, view.size});
    }
    // The ad system is optional: a null result just leaves the ad views out.
    if (const engine::AdSdk* ads = engine.findSystem<engine::AdSdk>()) {
        const auto add = [&out](const engine::AdView& view) {
            if (!view.isVisible()) return;
            const engine::AdRect r = view.rect();
            out.push_back({static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                           static_cast<float>(r.height)});
        };
        for (const auto& banner : ads->banners()) add(*banner);
        for (const auto& native : ads->nativeViews()) add(*native);
    }
    return out;
}

}  // namespace app
