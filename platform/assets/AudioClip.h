#pragma once

#include <vector>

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

// A sound made at start-up from a short recipe: a tone or noise burst, optionally sweeping, with
// optional colour (noise, an octave below, a softening filter, a pulse), a falling tail and a row of
// notes. A clip made to loop runs its end on into its start, so a repeat has no seam.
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
    float decay = 0.0f;           // seconds for each note (or the clip) to fall to 1/e; 0 holds, default 0
    float noise = 0.0f;           // share of white noise mixed into the tone, 0..1, default 0
    float subOctave = 0.0f;       // share of a sine an octave below, 0..1 (body, rumble, bass), default 0
    float lowpass = 0.0f;         // Hz above which it is softened; 0 leaves it bright, default 0
    float tremolo = 0.0f;         // Hz of a loudness pulse (an engine's firing); 0 none, default 0
    float tremoloDepth = 0.5f;    // how far the pulse dips, 0..1, default 0.5
    std::vector<float> notes;     // semitones above the frequency, one after another; empty: one tone
    float noteLength = 0.0f;      // seconds per note; 0 shares the duration among them, default 0
    bool loop = false;            // made to repeat: no fades at its ends, end joined to start, default false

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
        p.read("decay", decay);
        p.read("noise", noise);
        p.read("subOctave", subOctave);
        p.read("lowpass", lowpass);
        p.read("tremolo", tremolo);
        p.read("tremoloDepth", tremoloDepth);
        p.read("notes", notes);
        p.read("noteLength", noteLength);
        p.read("loop", loop);
    }
};

}  // namespace engine
