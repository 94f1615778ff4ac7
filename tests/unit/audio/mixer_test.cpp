/*
 * Checks the mixing layer with synthetic sine voices, judging the result by measured length, zero
 * crossings and RMS rather than by exact samples. MixVoices turns playing PCM voices of any layout
 * into interleaved stereo floats at the output rate. ConvertMix scales and clips such a float mix
 * into an output wave format. GainsOf turns a volume and pan into a gain for each side. Voice
 * builds a playing voice whose header agrees with its bytes, and Analyse measures the stereo float
 * output.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio_fixtures.h"
#include "platform/audio/sound_internal.h"

using namespace audiotest;

namespace {

// The frame size is channels * bits / 8, so 2-channel 16-bit gives 4 bytes; the frame count is the
// byte size divided by that, dropping any partial last frame.
plat::MixVoice Voice(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& data) {
    plat::MixVoice v;
    v.format.wFormatTag = plat::WAVE_FORMAT_PCM;
    v.format.nChannels = channels;
    v.format.nSamplesPerSec = rate;
    v.format.wBitsPerSample = bits;
    v.format.nBlockAlign = uint16_t(channels * bits / 8);
    v.format.nAvgBytesPerSec = rate * v.format.nBlockAlign;
    v.data = data;
    v.frames = uint32_t(data.size() / v.format.nBlockAlign);
    v.playing = true;
    return v;
}

struct Measure {
    int soundingFrames = 0;  // up to the last non-zero frame
    int crossings = 0;       // sign changes of the left side
    double rmsLeft = 0, rmsRight = 0;
};

// soundingFrames is the index of the last non-zero frame plus one, so trailing silence is excluded
// but a gap inside the sound is kept. Crossings compare each left sample with the previous one; a
// sine of f Hz lasting t seconds gives about 2ft of them.
Measure Analyse(const std::vector<float>& stereo) {
    Measure m;
    const int frames = int(stereo.size() / 2);
    for (int i = 0; i < frames; ++i)
        if (stereo[2 * i] != 0 || stereo[2 * i + 1] != 0) m.soundingFrames = i + 1;
    for (int i = 1; i < m.soundingFrames; ++i)
        if ((stereo[2 * i - 2] < 0) != (stereo[2 * i] < 0)) ++m.crossings;
    for (int i = 0; i < m.soundingFrames; ++i) {
        m.rmsLeft += stereo[2 * i] * stereo[2 * i];
        m.rmsRight += stereo[2 * i + 1] * stereo[2 * i + 1];
    }
    // A sine of amplitude A has RMS A/√2, which is what the tests compare against.
    m.rmsLeft = std::sqrt(m.rmsLeft / m.soundingFrames);
    m.rmsRight = std::sqrt(m.rmsRight / m.soundingFrames);
    return m;
}

// For every layout, 0.2 s of a 500 Hz sine at 0.5 must come out as about 8820 frames at 44100 Hz,
// with about 200 crossings and RMS near 0.354. Mono must reach both sides equally.
TEST(Mixer, ConvertsAnyPcmLayoutToTheOutputRateAtItsOwnPitchAndLength) {
    const struct {
        uint16_t channels;
        uint32_t rate;
        uint16_t bits;
    } cases[] = {
        {1, 11025, 8}, {2, 11025, 16}, {1, 22050, 16}, {2, 22050, 8},
        {1, 44100, 16}, {2, 44100, 16}, {1, 48000, 8}, {2, 8000, 16},
    };
    constexpr uint32_t kOut = 44100;
    constexpr double kHz = 500, kSeconds = 0.2, kAmp = 0.5;
    for (const auto& c : cases) {
        plat::MixVoice v = Voice(c.channels, c.rate, c.bits, Sine(c.channels, c.rate, c.bits, kHz, kSeconds, kAmp));
        plat::MixVoice* voices[] = {&v};
        // In pieces, as the output callback asks for them.
        std::vector<float> out(2 * kOut / 2, 0.0f);
        // Calls of 512 frames check that the position carries over between calls; the last call
        // gets 22050 − 43·512 = 34 frames.
        for (size_t at = 0; at < out.size() / 2; at += 512) {
            const int n = int(std::min<size_t>(512, out.size() / 2 - at));
            plat::MixVoices(voices, 1, kOut, out.data() + 2 * at, n);
        }
        const Measure m = Analyse(out);
        const std::string what = std::to_string(c.channels) + "ch " + std::to_string(c.rate) + " Hz " +
                                 std::to_string(c.bits) + "-bit";
        EXPECT_NEAR(m.soundingFrames, kSeconds * kOut, 8) << what;
        EXPECT_NEAR(m.crossings, 2 * kHz * kSeconds, 3) << what;
        EXPECT_NEAR(m.rmsLeft, kAmp / std::sqrt(2.0), 0.02) << what;
        EXPECT_NEAR(m.rmsRight, m.rmsLeft, 1e-6) << what;
        // Once the data runs out, the voice stops and its position is back at 0.
        EXPECT_FALSE(v.playing) << what;
        EXPECT_EQ(v.pos, 0) << what;  // rewound for the next play
    }
}

// Voice a holds the sine on the left side only; b is mono with gains 0 and 0.5, so only the right
// side gets amplitude 0.2. The idle voice must add nothing and must not move.
TEST(Mixer, KeepsTheSidesApartAndAddsVoicesWithTheirGains) {
    Bytes leftOnly;
    const Bytes mono = Sine(1, 44100, 16, 300, 0.1, 0.4);
    // Each 2-byte mono sample becomes a 4-byte stereo frame with a zero right sample.
    for (size_t i = 0; i < mono.size(); i += 2) leftOnly.insert(leftOnly.end(), {mono[i], mono[i + 1], 0, 0});
    plat::MixVoice a = Voice(2, 44100, 16, leftOnly);
    plat::MixVoice b = Voice(1, 44100, 16, mono);
    b.gainLeft = 0.0f;
    b.gainRight = 0.5f;
    plat::MixVoice idle = Voice(1, 44100, 16, mono);
    idle.playing = false;
    plat::MixVoice* voices[] = {&a, &b, &idle};
    std::vector<float> out(2 * 4410, 0.0f);
    plat::MixVoices(voices, 3, 44100, out.data(), 4410);
    const Measure m = Analyse(out);
    EXPECT_NEAR(m.rmsLeft, 0.4 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(m.rmsRight, 0.2 / std::sqrt(2.0), 0.01);
    EXPECT_FALSE(idle.playing);
    EXPECT_EQ(idle.pos, 0);
}

// The two gains apply to left and right. The right sample −0.25 · 0.5 = −0.125 scales to −4096,
// 2.0 clips to 32767, and −3.0 · 0.5 = −1.5 clips to −1, giving −32767.
TEST(Mixer, WritesTheOutputFormatScaledAndClipped) {
    const float mix[] = {0.5f, -0.25f, 2.0f, -3.0f};
    plat::WaveFormat f16;
    f16.wFormatTag = 1;
    f16.nChannels = 2;
    f16.wBitsPerSample = 16;
    f16.nBlockAlign = 4;
    int16_t s16[4];
    plat::ConvertMix(mix, 2, 1.0f, 0.5f, f16, reinterpret_cast<uint8_t*>(s16));
    EXPECT_EQ(s16[0], 16384);
    EXPECT_EQ(s16[1], -4096);
    EXPECT_EQ(s16[2], 32767);
    EXPECT_EQ(s16[3], -32767);

    // 8-bit mono output averages the two sides and is unsigned around 128: (0.5 − 0.25) / 2 =
    // 0.125, and 0.125 · 128 = 16.
    plat::WaveFormat f8 = f16;
    f8.nChannels = 1;
    f8.wBitsPerSample = 8;
    f8.nBlockAlign = 1;
    uint8_t s8[2];
    plat::ConvertMix(mix, 2, 1.0f, 1.0f, f8, s8);
    EXPECT_EQ(s8[0], 128 + 16);  // the mean of both sides, 0.125
    EXPECT_EQ(s8[1], 128);       // both sides clipped first: (1 - 1) / 2
}

// Both values are hundredths of a dB: −2000 is −20 dB, or 0.1, and −600 gives 0.501. A positive
// pan lowers the left side and a negative pan lowers the right, adding to the volume, so
// −2000/−2000 gives 0.1 and 0.01.
TEST(Mixer, VolumeAndPanAreHundredthsOfADecibelOffEachSide) {
    const struct {
        int32_t volume, pan;
        float left, right;
    } cases[] = {
        {0, 0, 1, 1}, {-2000, 0, 0.1f, 0.1f}, {-600, 0, 0.501f, 0.501f}, {-10000, 0, 0, 0},
        {0, 2000, 0.1f, 1}, {0, -4000, 1, 0.01f}, {0, 10000, 0, 1}, {-2000, -2000, 0.1f, 0.01f},
    };
    for (const auto& c : cases) {
        float l, r;
        plat::GainsOf(c.volume, c.pan, &l, &r);
        EXPECT_NEAR(l, c.left, 0.001) << c.volume << " " << c.pan;
        EXPECT_NEAR(r, c.right, 0.001) << c.volume << " " << c.pan;
    }
}

}  // namespace
