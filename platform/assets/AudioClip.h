#pragma once

#include "platform/core/Asset.h"
#include "platform/core/ContentObjectReader.h"
#include "platform/core/EnumNames.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

template <>
struct EnumTable<Waveform> {
    static constexpr const char* name = "waveform";
    static constexpr std::pair<const char*, Waveform> entries[] = {{"Sine", Waveform::Sine},
                                                                   {"Square", Waveform::Square},
                                                                   {"Triangle", Waveform::Triangle},
                                                                   {"Saw", Waveform::Saw},
                                                                   {"Noise", Waveform::Noise}};
};

// A sound made at start-up from a short recipe: a tone or noise burst, optionally sweeping.
class AudioClip : public Asset {
  public:
    static constexpr const char* kKindName = "clip";
    static constexpr const char* kCatalogueKey = "clips";
    using Asset::Asset;

    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;     // Hz at the start, default 440
    float endFrequency = 440.0f;  // Hz at the end (a sweep when different), default 440
    float duration = 0.2f;        // seconds, default 0.2
    float volume = 0.5f;          // 0..1, default 0.5
    float attack = 0.01f;         // seconds of fade-in, default 0.01
    float release = 0.05f;        // seconds of fade-out, default 0.05

    float length() const { return duration; }

    void load(ContentObjectReader& p) {
        p.read("waveform", waveform);
        p.read("frequency", frequency);
        endFrequency = frequency;
        p.read("endFrequency", endFrequency);
        p.read("duration", duration);
        p.read("volume", volume);
        p.read("attack", attack);
        p.read("release", release);
    }
};

}  // namespace engine
