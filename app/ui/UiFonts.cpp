/*
 * Loads a regular and a bold typeface into ImGui's atlas at each size of kSizes and hands out the
 * face that suits a text height. The two ladders are shared state for the whole program: load
 * fills them, pick reads them and clear empties them. They point at fonts the atlas owns, so they
 * must be cleared when the context goes.
 */
#include "app/ui/UiFonts.h"

#include <imgui.h>

#include <array>
#include <cstdio>

namespace app {
namespace {

using Ladder = std::array<ImFont*, UiFonts::kSizeCount>;
// Slot i holds the face baked at kSizes[i]. A ladder is either full or all null, which is why
// testing slot 0 is enough.
Ladder gRegular{};
Ladder gBold{};

// Tried first because ImGui asserts on a font file it cannot open, where a missing file should
// only mean a fallback.
bool readable(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

bool addLadder(const std::string& path, Ladder& ladder) {
    if (!readable(path)) return false;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    for (int i = 0; i < UiFonts::kSizeCount; ++i) {
        ImFontConfig config;
        // Small sizes gain most from sub-pixel placement; large ones would only grow the atlas.
        config.OversampleH = UiFonts::kSizes[i] <= 24 ? 2 : 1;
        config.OversampleV = 1;
        ladder[i] = atlas.AddFontFromFileTTF(path.c_str(), static_cast<float>(UiFonts::kSizes[i]), &config);
        if (ladder[i] == nullptr) {
            // One failed size drops the whole ladder, keeping it full or empty.
            ladder.fill(nullptr);
            return false;
        }
    }
    return true;
}

// Takes the first size no more than half a pixel below the request: 24.4 gives 24, while 25 gives
// 32. Beyond the top of the ladder the 96 face is used and scaled up.
ImFont* fromLadder(const Ladder& ladder, float pixels) {
    for (int i = 0; i < UiFonts::kSizeCount; ++i)
        if (static_cast<float>(UiFonts::kSizes[i]) >= pixels - 0.5f) return ladder[i];
    return ladder.back();
}

}  // namespace

std::string UiFonts::load(const FontFiles& files) {
    clear();
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // The built-in font stays first, so ImGui's own windows (the F3 overlay) keep their size and
    // there is always a face to fall back to.
    if (atlas.Fonts.empty()) atlas.AddFontDefault();
    std::string problem;
    // Without the regular face the bold one is not tried, so all text uses the built-in font
    // rather than a mix.
    if (!addLadder(files.regular, gRegular)) {
        problem = "font '" + files.regular +
                  "' could not be read (install the package fonts-dejavu-core); text uses the built-in font";
        return problem;
    }
    if (!addLadder(files.bold, gBold)) {
        problem = "font '" + files.bold +
                  "' could not be read (install the package fonts-dejavu-core); bold text is drawn from the "
                  "regular face";
    }
    return problem;
}

void UiFonts::clear() {
    gRegular.fill(nullptr);
    gBold.fill(nullptr);
}

bool UiFonts::hasTypeface() { return gRegular[0] != nullptr; }
bool UiFonts::hasBold() { return gBold[0] != nullptr; }

ImFont* UiFonts::pick(float pixels, bool bold) {
    if (bold && hasBold()) return fromLadder(gBold, pixels);
    if (hasTypeface()) return fromLadder(gRegular, pixels);
    return ImGui::GetFont();
}

}  // namespace app
