#pragma once

#include <string>

struct ImFont;

namespace app {

// Where the game's typeface lives on a Debian system (package fonts-dejavu-core).
struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";    // default Debian path
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";  // default Debian path
};

// The typeface in the current ImGui context's atlas at a ladder of pixel sizes. Text takes the
// nearest size at or above what it needs, so glyphs are only ever shrunk a little, never blown up
// from a small bitmap. Lives as long as the ImGui context that loaded it.
class UiFonts {
  public:
    static constexpr int kSizes[] = {16, 24, 32, 48, 64, 96};  // pixel heights baked into the atlas
    static constexpr int kSizeCount = static_cast<int>(sizeof(kSizes) / sizeof(kSizes[0]));

    // Adds both faces to the current context's atlas (before its texture is built). A missing or
    // unreadable file leaves that face to the built-in font (bold falls back to regular first);
    // the returned text names the file and the package to install, empty when all loaded.
    static std::string load(const FontFiles& files);
    // Forgets the faces; the ImGui context that owns them is going away.
    static void clear();

    // The face for text `pixels` high; the built-in font when no file loaded.
    static ImFont* pick(float pixels, bool bold);
    // True when `pick(..., bold)` gives a real bold face, so no faked bold is needed.
    static bool hasBold();
    static bool hasTypeface();
};

}  // namespace app
