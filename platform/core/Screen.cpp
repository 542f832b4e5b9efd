/*
 * Holds the view size and the edge reservers as process-wide state and works out the safe area and
 * UI scale from them at each call. ScaleFor builds on safeArea, which runs the reservers, so both
 * follow a change at the next read. A reserver must not call SetEdgeReserver, as the list is being
 * walked.
 */
#include "platform/core/Screen.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {
int screenWidth = 1280;
int screenHeight = 720;
std::vector<std::pair<const void*, std::function<ScreenEdges()>>>& reservers() {
    static std::vector<std::pair<const void*, std::function<ScreenEdges()>>> all;
    return all;
}
}  // namespace

void Screen::SetEdgeReserver(const void* source, std::function<ScreenEdges()> reserver) {
    auto& all = reservers();
    // Removing the old entry first keeps one reserver per source.
    std::erase_if(all, [source](const auto& r) { return r.first == source; });
    if (reserver) all.emplace_back(source, std::move(reserver));
}

SafeArea Screen::safeArea() {
    int top = 0, bottom = 0;
    for (const auto& [source, reserver] : reservers()) {
        const ScreenEdges e = reserver();
        // Claims overlap rather than add up: 50 and 90 at the top reserve 90.
        top = std::max(top, e.top);
        bottom = std::max(bottom, e.bottom);
    }
    // A claim as tall as the screen would leave nothing to lay out in: keep at least one pixel.
    top = std::clamp(top, 0, screenHeight - 1);
    // The top is served first: at height 720, claims of 700 and 100 leave the bottom 19 and the
    // area 1.
    bottom = std::clamp(bottom, 0, screenHeight - 1 - top);
    return {0.0f, static_cast<float>(bottom), static_cast<float>(screenWidth),
            static_cast<float>(screenHeight - top - bottom)};
}

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
float Screen::ScaleFor(float referenceWidth, float referenceHeight, float matchWidthOrHeight) {
    // Written as negations so that NaN is turned away too.
    if (!(referenceWidth > 0.0f) || !(referenceHeight > 0.0f)) return 1.0f;
    // Blending in log space keeps 2x wider and 2x taller symmetric around the reference.
    const SafeArea area = safeArea();
    const float byWidth = std::log2(area.width / referenceWidth);
    const float byHeight = std::log2(area.height / referenceHeight);
    const float t = std::isnan(matchWidthOrHeight) ? 0.0f : std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Twice the reference width at the same height, blended at 0.5, gives 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * t);
}

void Screen::SetSize(int width, int height) {
    // At least 1, or the clamp bounds in safeArea would cross.
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

}  // namespace engine
