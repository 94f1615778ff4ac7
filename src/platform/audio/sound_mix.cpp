// The mixing core: any PCM the WAV reader delivers (8 or 16 bits, mono or stereo, any rate)
// resampled and summed into a float stereo mix, then written in the output's format.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/audio/sound_internal.h"

namespace plat {

namespace {

// One channel of frame i, in -1..1.
inline float SampleAt(const MixVoice& v, uint32_t frame, int channel) {
    // Frames lie nBlockAlign bytes apart. 8-bit samples are unsigned around 128, so 0 gives -1 and
    // 255 gives about 0.99. 16-bit samples are copied out with memcpy, which reads them in host
    // byte order with no aligned load.
    const uint8_t* p = v.data.data() + size_t(frame) * v.format.nBlockAlign;
    if (v.format.wBitsPerSample == 8) return (int(p[channel]) - 128) / 128.0f;
    int16_t s;
    std::memcpy(&s, p + 2 * channel, 2);
    return s / 32768.0f;
}

// Hundredths of a decibel become amplitude as 10^(cb/2000), since dB/20 = cb/2000. For example,
// -600 gives 10^-0.3 ≈ 0.50. At or below SOUND_VOLUME_MIN the result is exactly 0 rather than
// 10^-5.
float GainOfCentibels(int32_t hundredthsDb) {
    if (hundredthsDb <= SOUND_VOLUME_MIN) return 0.0f;
    return std::pow(10.0f, hundredthsDb / 2000.0f);
}

// Each player volume step below kVolumeSteps is this many decibels quieter.
constexpr float kVolumeStepDb = 4.0f;

// Read by the mixing thread while the game sets them.
std::atomic<float> effectsGain{1.0f}, musicGain{1.0f};

}  // namespace

// Step 7 is three steps down, so 12 dB: 10^(-0.6) ≈ 0.251. Step 0 or lower is silence, and 10 or
// higher is unity.
float VolumeStepGain(int step) {
    if (step <= 0) return 0.0f;
    if (step >= kVolumeSteps) return 1.0f;
    return std::pow(10.0f, -kVolumeStepDb * float(kVolumeSteps - step) / 20.0f);
}

// These are atomics, so the mixing thread sees the new gains at its next callback without taking
// the mix lock.
void SetPlayerVolumes(int effectsStep, int musicStep) {
    effectsGain = VolumeStepGain(effectsStep);
    musicGain = VolumeStepGain(musicStep);
}

// The block size must equal channels × bits / 8 exactly, because SampleAt steps frames by
// nBlockAlign and reads channel 1 right after channel 0.
bool Mixable(const WaveFormat& f) {
    return f.wFormatTag == WAVE_FORMAT_PCM && (f.nChannels == 1 || f.nChannels == 2) &&
           (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) && f.nSamplesPerSec >= 100 &&
           f.nSamplesPerSec <= 200000 && f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8;
}

// Pan only quiets the far side. Pan 300 leaves the right side at g and multiplies the left by
// 10^(-0.15) ≈ 0.708.
void GainsOf(int32_t volume, int32_t pan, float* left, float* right) {
    const float g = GainOfCentibels(volume);
    *left = g * (pan > 0 ? GainOfCentibels(-pan) : 1.0f);
    *right = g * (pan < 0 ? GainOfCentibels(pan) : 1.0f);
}

void MixVoices(MixVoice* const* voices, size_t count, uint32_t outRate, float* stereo, int frames, float gain) {
    for (size_t k = 0; k < count; ++k) {
        MixVoice& v = *voices[k];
        if (!v.playing) continue;
        // An empty voice stops at once, before any frame index (frames - 1) is formed from it.
        if (v.frames == 0) {
            v.playing = false;
            v.pos = 0;
            continue;
        }
        // The step is source frames per output frame. A 22050 Hz voice on a 44100 Hz output steps
        // 0.5, so each source frame spans two output frames.
        const double step = double(v.format.nSamplesPerSec) / outRate;
        const bool mono = v.format.nChannels == 1;
        for (int i = 0; i < frames; ++i) {
            // This check runs before each output frame. A voice that ends mid-block adds nothing
            // after its end.
            if (v.pos >= v.frames) {
                v.playing = false;
                v.pos = 0;
                break;
            }
            // This is linear interpolation between neighbouring frames, with f1 held at the last
            // frame. At pos 10.25 the result is 75% of frame 10 plus 25% of frame 11.
            const uint32_t f0 = static_cast<uint32_t>(v.pos);
            const uint32_t f1 = std::min(f0 + 1, v.frames - 1);
            const float t = static_cast<float>(v.pos - f0);
            float l = SampleAt(v, f0, 0) + t * (SampleAt(v, f1, 0) - SampleAt(v, f0, 0));
            float r = mono ? l : SampleAt(v, f0, 1) + t * (SampleAt(v, f1, 1) - SampleAt(v, f0, 1));
            stereo[2 * i] += l * v.gainLeft * gain;
            stereo[2 * i + 1] += r * v.gainRight * gain;
            v.pos += step;
        }
        // A voice whose final step lands exactly on its end is stopped and rewound here, not on
        // the next callback.
        if (v.playing && v.pos >= v.frames) {
            v.playing = false;
            v.pos = 0;
        }
    }
}

// Side gains are applied before clamping, so a sum of loud voices clips instead of wrapping
// around.
void ConvertMix(const float* stereo, int frames, float gainLeft, float gainRight,
                const WaveFormat& format, uint8_t* out) {
    const bool mono = format.nChannels == 1;
    const bool eight = format.wBitsPerSample == 8;
    for (int i = 0; i < frames; ++i) {
        float l = std::clamp(stereo[2 * i] * gainLeft, -1.0f, 1.0f);
        float r = std::clamp(stereo[2 * i + 1] * gainRight, -1.0f, 1.0f);
        float side[2] = {l, r};
        if (mono) side[0] = 0.5f * (l + r);
        for (int c = 0; c < format.nChannels; ++c) {
            // 8-bit output scales by 127 and adds 128, so -1..1 becomes 1..255.
            if (eight) {
                *out++ = static_cast<uint8_t>(std::lround(side[c] * 127.0f) + 128);
            } else {
                // Scaling by 32767 keeps both +1 and -1 inside int16_t.
                int16_t s = static_cast<int16_t>(std::lround(side[c] * 32767.0f));
                std::memcpy(out, &s, 2);
                out += 2;
            }
        }
    }
}

// Music is rendered first into the cleared mix and scaled by musicGain. The effects are then added
// with effectsGain, and the primary volume and pan scale both in ConvertMix.
void MixDevice(SoundDevice* device, uint8_t* out, int bytes) {
    const WaveFormat& f = device->output;
    const int frames = bytes / f.nBlockAlign;
    // These thread_local vectors are reused on every callback, so the mixing thread only allocates
    // when a block is bigger than any before.
    thread_local std::vector<float> mix;
    thread_local std::vector<MixVoice*> voices;
    mix.assign(size_t(frames) * 2, 0.0f);
    if (device->music) {
        device->music(device->musicUser, mix.data(), frames);
        const float g = musicGain;
        if (g != 1.0f)
            for (float& s : mix) s *= g;
    }
    voices.clear();
    for (SoundBuffer* b : device->buffers) voices.push_back(&b->voice);
    MixVoices(voices.data(), voices.size(), f.nSamplesPerSec, mix.data(), frames, effectsGain);
    float gl, gr;
    GainsOf(device->volume, device->pan, &gl, &gr);
    ConvertMix(mix.data(), frames, gl, gr, f, out);
    const int done = frames * f.nBlockAlign;
    // Leftover bytes too few for a whole frame get silence: 0x80 for unsigned 8-bit, 0 for 16-bit.
    if (done < bytes) std::memset(out + done, f.wBitsPerSample == 8 ? 0x80 : 0, bytes - done);
}

}  // namespace plat
