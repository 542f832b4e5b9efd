/*
 * Draws the ad service's views, full-screen ad and privacy dialog, and routes taps to them. The
 * class keeps no state of its own: each call reads the AdSdk afresh and computes the layout from
 * the screen size. Drawing goes from the views up to the dialog, and tap tests in the opposite
 * order, so what is on top gets the tap. Both use the same layout function, which keeps the tap
 * areas on the drawn controls.
 */
#include "app/view/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/view/OverlayCanvas.h"
#include "platform/ads/AdSdk.h"

namespace app {

using engine::Color;
using engine::Rect;
using engine::TextAnchor;

namespace {

// Wraps one string in a single-run list, the form the canvas takes its text in.
std::vector<engine::TextRun> runs(std::string text, Color color, bool bold = false) {
    engine::TextRun run;
    run.text = std::move(text);
    run.color = color;
    run.bold = bold;
    return {run};
}

Rect toRect(const engine::AdRect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
            static_cast<float>(r.height)};
}

}  // namespace

// On a 1280 by 720 screen the dialog is 560 by 260 at (360, 230), the accept button is 180 by 50
// at (550, 420), and the close button is 57.6 square with its left edge at 1206.4. Callers must
// pass the same size for drawing and for taps.
AdOverlay::Layout AdOverlay::layout(int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    Layout l;
    // Big screens get the fixed size, small ones a share of the screen: a width of 500 gives a
    // dialog 400 wide.
    const float dw = std::min(w * 0.8f, 560.0f);
    const float dh = std::min(h * 0.6f, 260.0f);
    l.dialog = {(w - dw) * 0.5f, (h - dh) * 0.5f, dw, dh};
    l.acceptButton = {l.dialog.x + dw * 0.5f - 90.0f, l.dialog.yMax() - 70.0f, 180.0f, 50.0f};
    // Follows the shorter side, so turning the screen keeps the button's size; the limits keep it
    // tappable on small screens and modest on large ones.
    const float close = std::clamp(std::min(w, h) * 0.08f, 36.0f, 64.0f);
    l.closeButton = {w - close - 16.0f, 16.0f, close, close};
    return l;
}

bool AdOverlay::isModal(const engine::AdSdk& sdk) {
    return sdk.privacyDialogPending() || sdk.showingAd().has_value();
}

void AdOverlay::draw(const engine::AdSdk& sdk, OverlayCanvas& canvas) {
    const Layout l = layout(canvas.width(), canvas.height());
    // Painted from back to front: the full-screen ad covers the views, and the dialog covers both.
    drawViews(sdk, canvas);
    if (sdk.showingAd()) drawFullscreen(sdk, canvas, l);
    if (sdk.privacyDialogPending()) drawDialog(canvas, l);
}

void AdOverlay::drawViews(const engine::AdSdk& sdk, OverlayCanvas& canvas) {
    const auto drawView = [&canvas](const engine::AdView& view, const char* caption) {
        if (!view.isVisible()) return;
        const Rect r = toRect(view.rect());
        canvas.fillRect(r, {0.95f, 0.95f, 0.9f, 1.0f});
        canvas.strokeRect(r, {0.3f, 0.3f, 0.3f, 1.0f}, 1.0f);
        // The badge goes over the view's top-left corner, after the fill and border so that they
        // do not hide it.
        canvas.fillRect({r.x, r.y, 22.0f, 14.0f}, {0.95f, 0.75f, 0.1f, 1.0f});
        canvas.text(runs("Ad", Color::black(), true), {r.x, r.y, 22.0f, 14.0f}, TextAnchor::MiddleCenter,
                    11.0f);
        // The caption follows the view's height within limits: a height of 50 gives 17.5, and one
        // of 100 stops at 24.
        canvas.text(runs(caption, {0.2f, 0.2f, 0.2f, 1.0f}), r, TextAnchor::MiddleCenter,
                    std::clamp(r.height * 0.35f, 10.0f, 24.0f));
    };
    for (const auto& banner : sdk.banners()) drawView(*banner, "Advertisement");
    for (const auto& native : sdk.nativeViews()) drawView(*native, "Sponsored");
}

void AdOverlay::drawFullscreen(const engine::AdSdk& sdk, OverlayCanvas& canvas, const Layout& l) {
    // Reads the optional without a test, so call this only while showingAd() has a value, as draw
    // does.
    const engine::ShowingAd ad = *sdk.showingAd();
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    canvas.fillRect({0, 0, w, h}, {0.05f, 0.06f, 0.1f, 0.97f});
    const bool rewarded = ad.kind == engine::AdKind::Rewarded;
    canvas.text(runs(rewarded ? "Rewarded advertisement" : "Advertisement", Color::white(), true),
                {0, h * 0.3f, w, h * 0.2f}, TextAnchor::MiddleCenter, std::clamp(h * 0.06f, 18.0f, 48.0f));
    // Rounds up, so 4.2 seconds left reads as 5 and 0 appears only once the time has run out. A
    // negative remainder counts as 0.
    const int seconds = static_cast<int>(std::ceil(std::max(ad.secondsLeft, 0.0f)));
    canvas.text(runs("Closes in " + std::to_string(seconds) + " s", {0.8f, 0.85f, 0.9f, 1.0f}),
                {0, h * 0.5f, w, h * 0.1f}, TextAnchor::MiddleCenter, std::clamp(h * 0.035f, 14.0f, 28.0f));
    canvas.fillRect(l.closeButton, {0.2f, 0.2f, 0.25f, 1.0f}, 6.0f);
    canvas.strokeRect(l.closeButton, Color::white(), 2.0f, 6.0f);
    canvas.text(runs("X", Color::white(), true), l.closeButton, TextAnchor::MiddleCenter,
                l.closeButton.height * 0.5f);
}

void AdOverlay::drawDialog(OverlayCanvas& canvas, const Layout& l) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    // The dimming layer covers the whole screen and lets what lies below show through.
    canvas.fillRect({0, 0, w, h}, {0.0f, 0.0f, 0.0f, 0.6f});
    canvas.fillRect(l.dialog, {0.96f, 0.96f, 0.97f, 1.0f}, 10.0f);
    // Leaves a margin of 20 at the top and sides. The body ends 80 above the dialog's bottom edge
    // and the button starts 70 above it, so 10 pixels stay between them.
    const Rect body{l.dialog.x + 20.0f, l.dialog.y + 20.0f, l.dialog.width - 40.0f, l.dialog.height - 100.0f};
    canvas.text(runs("Privacy\nAds in this game may use data about this device.\nAccept to continue.",
                     {0.1f, 0.1f, 0.12f, 1.0f}),
                body, TextAnchor::UpperCenter, 18.0f);
    canvas.fillRect(l.acceptButton, {0.15f, 0.45f, 0.85f, 1.0f}, 8.0f);
    canvas.text(runs("Accept", Color::white(), true), l.acceptButton, TextAnchor::MiddleCenter, 20.0f);
}

bool AdOverlay::tap(engine::AdSdk& sdk, engine::Vector2 at, int width, int height) {
    const Layout l = layout(width, height);
    // The dialog comes first, even with an ad showing. A tap beside the accept button is still
    // taken, which keeps it from the ad and the game underneath.
    if (sdk.privacyDialogPending()) {
        if (l.acceptButton.Contains(at)) sdk.acceptPrivacyDialog();
        return true;
    }
    if (sdk.showingAd()) {
        // Only the close button acts; a tap elsewhere on the ad is taken and does nothing.
        if (l.closeButton.Contains(at)) sdk.closeShowingAd();
        return true;
    }
    // Hidden views are passed over, so a tap on their area reaches whatever is there. The first
    // visible banner under the point takes it.
    for (const auto& banner : sdk.banners()) {
        if (banner->isVisible() && toRect(banner->rect()).Contains(at)) {
            banner->tap();
            return true;
        }
    }
    for (const auto& native : sdk.nativeViews())
        if (native->isVisible() && toRect(native->rect()).Contains(at)) return true;
    return false;
}

}  // namespace app
