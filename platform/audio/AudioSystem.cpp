/*
 * Keeps the list of running playbacks, moves them on each frame and works out how they are heard.
 * A source has at most one main playback, which play() restarts in place, and any number of
 * one-shots beside it. beginFrame advances positions by unscaled time, drops what has ended and
 * then removes temporary objects left without a sound. voices() combines the list with the
 * sources' present settings and the listener, and changes nothing.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace engine {

namespace {
// Read as the decimal it was written as: 0.1f is 100 ms, not a nanosecond more.
int64_t lengthNs(const AudioClip& clip) { return Clock::fromFloatSeconds(std::max(0.0f, clip.length())); }

// Full volume within minDistance, then falling off as minDistance / distance.
float distanceGain(const AudioSource& s, float distance) {
    // The floor keeps the division below from meeting zero, and far is never under near, so the
    // clamp range stays valid. With distances 2 and 10, a source 4 away gets 0.5 and one 50 away
    // gets 0.2.
    const float near = std::max(s.minDistance, 1e-3f);
    const float far = std::max(s.maxDistance, near);
    return near / Mathf::Clamp(distance, near, far);
}
}  // namespace

// ---------------------------------------------------------------- sources

AudioSystem::Playback* AudioSystem::mainOf(const AudioSource& source) {
    // The pointer returned leads into the vector, so it must not be kept across a push or an
    // erase.
    for (Playback& p : playing_)
        if (!p.oneShot && p.source.get() == &source) return &p;
    return nullptr;
}

const AudioSystem::Playback* AudioSystem::mainOf(const AudioSource& source) const {
    return const_cast<AudioSystem*>(this)->mainOf(source);
}

void AudioSystem::play(AudioSource& source, AudioPlayKind kind) {
    AudioClip& clip = *source.clip;
    Playback* p = mainOf(source);
    if (!p) {
        playing_.push_back(Playback{});
        p = &playing_.back();
        p->source = Ref<AudioSource>(&source);
    }
    // A restart reuses the entry but takes a new id, which tells its voice from that of the
    // earlier play.
    p->id = nextId_++;
    // The playback holds its own reference, so giving the source another clip does not change what
    // is already sounding.
    p->clip = Ref<AudioClip>(&clip);
    p->positionNs = 0;
    p->paused = false;
    record(source, clip, kind, source.volume);
}

void AudioSystem::playOneShot(AudioSource& source, AudioClip& clip, float volumeScale) {
    Playback p;
    p.id = nextId_++;
    p.source = Ref<AudioSource>(&source);
    p.clip = Ref<AudioClip>(&clip);
    // Kept apart from the source's volume, which voiceOf reads afresh, so later volume changes
    // still reach a running one-shot.
    p.volumeScale = volumeScale;
    p.oneShot = true;
    playing_.push_back(std::move(p));
    record(source, clip, AudioPlayKind::OneShot, source.volume * volumeScale);
}

void AudioSystem::stop(const AudioSource& source) {
    std::erase_if(playing_, [&](const Playback& p) { return p.source.get() == &source; });
}

void AudioSystem::setPaused(const AudioSource& source, bool paused) {
    for (Playback& p : playing_)
        if (p.source.get() == &source) p.paused = paused;
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
    const Playback* p = mainOf(source);
    return p && !p->paused;
}

double AudioSystem::time(const AudioSource& source) const {
    const Playback* p = mainOf(source);
    return p ? static_cast<double>(p->positionNs) / Clock::kNanos : 0.0;
}

void AudioSystem::setTime(const AudioSource& source, double seconds) {
    Playback* p = mainOf(source);
    if (!p || !p->clip) return;
    // A time past the end lands on the clip's length, where the next advance ends the playback or,
    // if it loops, wraps it to 0.
    p->positionNs = std::clamp<int64_t>(Clock::toNanos(seconds), 0, lengthNs(*p->clip));
}

bool AudioSystem::hasVoices(const AudioSource& source) const {
    return std::any_of(playing_.begin(), playing_.end(),
                       [&](const Playback& p) { return p.source.get() == &source; });
}

void AudioSystem::record(const AudioSource& source, const AudioClip& clip, AudioPlayKind kind, float volume) {
    // Dropping the older half in one go spares shifting the whole list at every start once the
    // limit is reached.
    if (played_.size() >= kRecordLimit) played_.erase(played_.begin(), played_.begin() + kRecordLimit / 2);
    AudioPlayRecord r;
    r.clip = clip.name;
    r.object = source.objectPath();
    r.source = Ref<GameObject>(&source.gameObject());
    r.kind = kind;
    r.time = Clock::toSeconds(engine_.clock().frameTimeNs());
    r.unscaledTime = Clock::toSeconds(engine_.clock().unscaledTimeNs());
    r.volume = volume;
    r.pitch = source.pitch;
    played_.push_back(std::move(r));
}

// ---------------------------------------------------------------- the frame

bool AudioSystem::advance(Playback& p, int64_t dtNs) const {
    AudioSource* source = p.source.get();
    if (!source || !p.clip) return false;
    const int64_t length = lengthNs(*p.clip);
    // Written as a negated test so that a NaN pitch also holds the sound instead of reaching the
    // rounding below.
    const bool held = p.paused || (listenerPaused_ && !source->playsWhilePaused) || !(source->pitch > 0.0f);
    if (!held) p.positionNs += static_cast<int64_t>(std::llround(static_cast<double>(dtNs) * source->pitch));
    if (p.positionNs < length) return true;
    if (!p.oneShot && source->loop && length > 0) {
        // The remainder carries the overshoot into the next round: 210 ms into a 200 ms clip
        // becomes 10 ms. The length test above keeps an empty clip from dividing by zero.
        p.positionNs %= length;
        return true;
    }
    return false;
}

void AudioSystem::beginFrame() {
    const int64_t dt = engine_.clock().unscaledDeltaNs();
    std::vector<Ref<AudioSource>> ended;
    std::erase_if(playing_, [&](Playback& p) {
        if (advance(p, dt)) return false;
        // Sources are just noted here, since destroying one may run its OnDisable, whose stop()
        // would erase from this same vector during the pass.
        if (AudioSource* s = p.source.get(); s && s->removeWhenDone_) ended.emplace_back(s);
        return true;
    });
    removeFinishedTemporaries(ended);
}

void AudioSystem::removeFinishedTemporaries(const std::vector<Ref<AudioSource>>& touched) {
    for (const Ref<AudioSource>& ref : touched) {
        AudioSource* s = ref.get();
        // A source with two sounds ending in one frame is listed twice; the flag cleared on its
        // first turn makes the second a no-op. One that still has a voice waits for a later frame.
        if (!s || !s->removeWhenDone_ || hasVoices(*s)) continue;
        s->removeWhenDone_ = false;
        Object::Destroy(&s->gameObject());
    }
}

// ---------------------------------------------------------------- listeners and voices

void AudioSystem::add(AudioListener& l) { listeners_.add(l, l.registrationOrder()); }
void AudioSystem::remove(const AudioListener& l) { listeners_.remove(l); }

AudioListener* AudioSystem::listener() const {
    AudioListener* first = nullptr;
    listeners_.forEach([&](AudioListener& l) {
        if (!first && l.isActiveAndEnabled()) first = &l;
    });
    return first;
}

void AudioSystem::setListenerVolume(float volume) {
    // A NaN or infinite level becomes full volume, so it cannot spread into the gain of the
    // voices.
    listenerVolume_ = std::isfinite(volume) ? Mathf::Clamp01(volume) : 1.0f;
}

void AudioSystem::setGroupVolume(AudioGroup group, float volume) {
    groupVolumes_[static_cast<int>(group)] = std::isfinite(volume) ? Mathf::Clamp01(volume) : 1.0f;
}

AudioVoice AudioSystem::voiceOf(const Playback& p, const AudioSource& s, const AudioListener* ear) const {
    AudioVoice v;
    v.id = p.id;
    v.clip = p.clip.get();
    v.position = static_cast<double>(p.positionNs) / Clock::kNanos;
    v.pitch = s.pitch;
    v.loop = !p.oneShot && s.loop;
    // Must stay the same test as in advance(), so that a voice is marked held exactly when its
    // position stands still.
    v.held = p.paused || (listenerPaused_ && !s.playsWhilePaused) || !(s.pitch > 0.0f);
    v.worldPosition = s.transform().position();
    v.spatialBlend = Mathf::Clamp01(s.spatialBlend);
    float gain =
        Mathf::Clamp01(s.volume) * std::max(0.0f, p.volumeScale) * listenerVolume_ * groupVolume(s.group);
    // Without a listener the distance and direction steps are skipped, and a placed sound is heard
    // flat at its plain gain.
    if (ear && v.spatialBlend > 0.0f) {
        const Vector3 toSource = v.worldPosition - ear->transform().position();
        // The blend weakens the distance effect: a distance gain of 0.5 at blend 0.5 multiplies by
        // 0.75.
        gain *= Mathf::Lerp(1.0f, distanceGain(s, toSource.magnitude()), v.spatialBlend);
        // The dot product is positive for a source on the listener's right and negative on its
        // left; the clamp trims rounding beyond 1.
        v.pan = Mathf::Clamp(Vector3::Dot(ear->transform().right(), toSource.normalized()), -1.0f, 1.0f) *
                v.spatialBlend;
    }
    v.volume = s.mute ? 0.0f : gain;
    return v;
}

std::vector<AudioVoice> AudioSystem::voices() const {
    const AudioListener* ear = listener();
    std::vector<AudioVoice> out;
    out.reserve(playing_.size());
    // A playback whose source or clip has gone is passed over here and leaves the list at the next
    // beginFrame.
    for (const Playback& p : playing_)
        if (const AudioSource* s = p.source.get(); s && p.clip) out.push_back(voiceOf(p, *s, ear));
    return out;
}

}  // namespace engine
