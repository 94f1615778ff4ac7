// The real backends: the SDL mixer and FluidSynth under SDL's dummy and disk drivers, and the
// game with no audio device at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "app/app_state.h"
#include "app/preferences.h"
#include "audio/audio_lifecycle.h"
#include "audio/audio_state.h"
#include "audio/music.h"
#include "audio/sounds.h"
#include "audio_fixtures.h"
#include "platform/system/clock.h"
#include "platform/audio/sound_internal.h"

using namespace audiotest;
using namespace std::chrono_literals;

namespace {

// Sets environment variables for the scope and puts the old values back.
class Env {
public:
    // A null value unsets the variable; the previous value, or its absence, is kept by name for
    // the destructor.
    Env(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (auto [name, value] : vars) {
            const char* old = std::getenv(name);
            old_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
    }
    // Restoring here keeps one test's driver choice from leaking into later tests.
    ~Env() {
        for (auto& [name, value] : old_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> old_;
};

// Switches the null backend and the fake clock off so the real SDL backend and wall-clock time are
// used. TearDown releases the sound sets and music and resets the global audio state.
class RealAudio : public testing::Test {
protected:
    void SetUp() override {
        plat::UseNullAudio(false);
        plat::UseRealClock();
        app.PlayMusicFlg = 0;
    }
    void TearDown() override {
        ReleaseStartSounds();
        ReleaseGameSounds();
        ReleaseMusicSegment();
        AudioShutdown();
        audio = AudioState{};
    }
    ScratchDir dir;
};

bool IsPlaying(plat::SoundBuffer* b) {
    uint32_t status = 0;
    plat::GetStatus(b, &status);
    return status & plat::SOUNDSTATUS_PLAYING;
}

// Waits (at most limit) until done() holds.
template <typename F>
bool WaitFor(F done, std::chrono::milliseconds limit = 10s) {
    // Polls every 5 ms against the steady clock. On timeout it returns false instead of failing,
    // so the caller decides how to report it.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Splits on newlines; a final line without a newline is still kept, and a trailing newline adds no
// empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// For an unknown driver and for a missing ALSA card, loading, playing, music changes, volume and
// stop must all work silently. The whole run must print exactly one stderr line that mentions the
// missing device.
TEST_F(RealAudio, WithNoAudioDeviceTheGameRunsSilentlyAndSaysSoInOneLine) {
    dir.Write("Wave/pochi.wav", PcmWav(1, 22050, 16, Sine(1, 22050, 16, 440, 0.1, 0.5)));
    dir.Write("Mid/Opening2.mid", HeldNoteMidi());
    dir.Write("Mid/vok-g11.mid", HeldNoteMidi());
    const struct {
        const char* driver;
        const char* device;
    } cases[] = {
        {"nosuchdriver", nullptr},
        {"alsa", "hw:97,0"},  // a card that is not there
    };
    for (const auto& c : cases) {
        Env env{{"SDL_AUDIODRIVER", c.driver}, {"AUDIODEV", c.device}, {"POMELANE_AUDIO", nullptr}};
        testing::internal::CaptureStderr();
        AudioStartup();
        // Loads the same wave into every buffer of the set.
        for (auto& b : audio.lpSPochi) LoadWAVE(b, "Wave/pochi.wav");
        EXPECT_NE(audio.lpSPochi[0], nullptr) << c.driver;
        // Playing still reports success with no device.
        EXPECT_TRUE(PlaySoundSet(audio.lpSPochi));
        PlayTitleMusic();
        MusicChange("Mid/vok-g11.mid");
        SetMusicVolume(500);
        MusicStop();
        ReleaseStartSounds();
        AudioShutdown();
        const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStderr());
        // ASSERT rather than EXPECT, so lines[0] is never read from an empty vector.
        ASSERT_EQ(lines.size(), 1u) << c.driver << ":\n" << testing::PrintToString(lines);
        EXPECT_NE(lines[0].find("no audio device"), std::string::npos) << lines[0];
    }
}

TEST_F(RealAudio, MixerAndSynthesiserRunUnderTheDummyDriver) {
    Env env{{"SDL_AUDIODRIVER", "dummy"}, {"POMELANE_AUDIO", nullptr}};
    dir.Write("Wave/pochi.wav", PcmWav(2, 22050, 16, Sine(2, 22050, 16, 440, 0.15, 0.5)));
    dir.Write("Mid/Opening2.mid", HeldNoteMidi(8));
    testing::internal::CaptureStderr();
    AudioStartup();
    ASSERT_NE(audio.lpDSound, nullptr);
    EXPECT_FALSE(plat::SoundDeviceIsNull(audio.lpDSound));

    for (auto& b : audio.lpSPochi) LoadWAVE(b, "Wave/pochi.wav");
    // Each call starts another buffer of the set; the loop below shows all of them still playing
    // when the next call fails.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(PlaySoundSet(audio.lpSPochi));
    EXPECT_FALSE(PlaySoundSet(audio.lpSPochi));  // three sound already
    for (auto* b : audio.lpSPochi) EXPECT_TRUE(IsPlaying(b));
    // pos starts at 1, so reading 0 proves the call wrote it.
    EXPECT_TRUE(WaitFor([] { return !IsPlaying(audio.lpSPochi[2]); }));
    uint32_t pos = 1;
    plat::GetCurrentPosition(audio.lpSPochi[2], &pos);
    EXPECT_EQ(pos, 0u);  // rewound at its end

    PlayTitleMusic();
    // Checked again after 100 ms to show the segment is still playing, not merely started.
    EXPECT_EQ(plat::PlayingSegmentFile(audio.DMPerf), "Mid/Opening2.mid");
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(plat::PlayingSegmentFile(audio.DMPerf), "Mid/Opening2.mid");

    // Another output format reopens the device; the music goes on at the new rate.
    plat::WaveFormat low;
    low.wFormatTag = plat::WAVE_FORMAT_PCM;
    low.nChannels = 1;
    low.nSamplesPerSec = 22050;
    low.wBitsPerSample = 8;
    low.nBlockAlign = 1;
    low.nAvgBytesPerSec = 22050;
    // 8-bit mono at 22050 Hz: one byte per frame, 22050 bytes a second.
    ASSERT_EQ(plat::SetFormat(audio.lpSPrimary, low), plat::SOUND_OK);
    EXPECT_EQ(plat::SoundDeviceRate(audio.lpDSound), 22050u);
    EXPECT_TRUE(PlaySoundSet(audio.lpSPochi));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(plat::PlayingSegmentFile(audio.DMPerf), "Mid/Opening2.mid");
    MusicStop();
    EXPECT_EQ(plat::PlayingSegmentFile(audio.DMPerf), "");
    ReleaseStartSounds();
    AudioShutdown();
    // A working device prints nothing to stderr.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// 16-bit stereo frames of the raw output, as floats of the left side.
std::vector<float> LeftSide(const Bytes& raw, size_t fromByte, size_t toByte) {
    std::vector<float> left;
    // fromByte is rounded down to a multiple of 4 so reading starts on a frame. Each little-endian
    // 16-bit left sample is divided by 32768, giving a value in [−1, 1). A partial frame at either
    // limit is skipped.
    for (size_t i = fromByte & ~size_t(3); i + 4 <= toByte && i + 4 <= raw.size(); i += 4)
        left.push_back(int16_t(raw[i] | raw[i + 1] << 8) / 32768.0f);
    return left;
}

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    // Empty input gives 0 instead of dividing by zero.
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

// With the disk driver writing to out: the shot alone, then the title music alone for at least
// musicBytes more of output; the audio is shut down (the file closed) at the end. Returns the
// size the file had when the music started.
size_t ShotThenMusic(const std::string& out, size_t musicBytes) {
    // The caller must already have set the disk driver in the environment and written
    // Wave/Shot.wav and Mid/Opening2.mid.
    AudioStartup();
    EXPECT_FALSE(plat::SoundDeviceIsNull(audio.lpDSound));
    LoadWAVE(audio.lpSShot, "Wave/Shot.wav");
    PlaySound(audio.lpSShot);
    EXPECT_TRUE(WaitFor([] { return !IsPlaying(audio.lpSShot); }));
    // The pause lets the device write out what it had already mixed, so afterShot marks where the
    // shot ends and the music begins.
    std::this_thread::sleep_for(100ms);
    const size_t afterShot = std::filesystem::file_size(out);
    PlayTitleMusic();
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::file_size(out) > afterShot + musicBytes; }));
    ReleaseMusicSegment();
    ReleaseGameSounds();
    AudioShutdown();  // closes the file
    return afterShot;
}

// The disk driver's output is read as 44100 Hz 16-bit stereo, which is 4 bytes a frame and 176400
// bytes a second.
TEST_F(RealAudio, SoundAndMusicAreHeardInWhatTheDiskDriverWrites) {
    const std::string out = dir.Path("out.raw");
    Env env{{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", out.c_str()}, {"POMELANE_AUDIO", nullptr}};
    // 8-bit mono at 11025 Hz: the mixer resamples it to the device's 44100 Hz stereo.
    dir.Write("Wave/Shot.wav", PcmWav(1, 11025, 8, Sine(1, 11025, 8, 440, 0.5, 0.5)));
    dir.Write("Mid/Opening2.mid", HeldNoteMidi(8, 60, 19));  // an organ: it holds its level
    constexpr size_t kBytesPerSecond = 44100 * 4;
    // 3 · 176400 / 2 = 264600 bytes, or 1.5 s of music.
    const size_t afterShot = ShotThenMusic(out, 3 * kBytesPerSecond / 2);

    const Bytes raw = ReadBytes(out);
    const std::vector<float> shot = LeftSide(raw, 0, afterShot);
    size_t first = shot.size(), last = 0;
    for (size_t i = 0; i < shot.size(); ++i) {
        // The 0.01 threshold trims silence before and after the shot; first and last become the
        // first and last frames above it.
        if (std::fabs(shot[i]) <= 0.01f) continue;
        first = std::min(first, i);
        last = i;
    }
    // When nothing sounds, first stays at shot.size() and last at 0.
    ASSERT_LT(first, last) << "the sound is silent";
    const std::vector<float> sounding(shot.begin() + first, shot.begin() + last + 1);
    int crossings = 0;
    for (size_t i = 1; i < sounding.size(); ++i) crossings += (sounding[i - 1] < 0) != (sounding[i] < 0);
    const double seconds = sounding.size() / 44100.0;
    EXPECT_NEAR(seconds, 0.5, 0.01);
    // Crossings per second divided by 2 is the frequency: 880 crossings in a second means 440 Hz.
    EXPECT_NEAR(crossings / seconds / 2, 440, 5);
    EXPECT_NEAR(Rms(sounding), 0.5 / std::sqrt(2.0), 0.02);

    // Skips the first quarter second (44100 bytes) of music so its onset does not weigh on the
    // level.
    const double musicRms = Rms(LeftSide(raw, afterShot + kBytesPerSecond / 4, raw.size()));
    EXPECT_GT(musicRms, 0.005) << "the music is silent";
    RecordProperty("music_rms", std::to_string(musicRms));
}

// The music volume as pomelane.ini gives it, heard in what the disk driver writes: a shot
// alone, then the held organ note of the title music alone, for music at 0, 5 and 10.
TEST_F(RealAudio, TheMusicVolumeOfTheSettingsFileScalesTheMusicAlone) {
    dir.Write("Wave/Shot.wav", PcmWav(1, 22050, 16, Sine(1, 22050, 16, 440, 0.3, 0.5)));
    dir.Write("Mid/Opening2.mid", HeldNoteMidi(8, 60, 19));
    constexpr size_t kBytesPerSecond = 44100 * 4;
    std::map<int, double> music, shot;
    // Each level writes its own output file and settings file, and the settings are read and
    // applied before the audio starts.
    for (int level : {0, 5, 10}) {
        const std::string out = dir.Path("out" + std::to_string(level) + ".raw");
        Env env{{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", out.c_str()}, {"POMELANE_AUDIO", nullptr}};
        const std::string ini = "[sound]\nmusic = " + std::to_string(level) + "\n";
        dir.Write("pomelane.ini", Bytes(ini.begin(), ini.end()));
        ApplyPreferences(ReadPreferences(dir.Path("pomelane.ini")));
        const size_t afterShot = ShotThenMusic(out, kBytesPerSecond);
        const Bytes raw = ReadBytes(out);
        shot[level] = Rms(LeftSide(raw, 0, afterShot));
        music[level] = Rms(LeftSide(raw, afterShot + kBytesPerSecond / 4, raw.size()));
    }
    // Restores the default preferences so the last level does not carry into later tests.
    ApplyPreferences(Preferences{});
    for (int level : {0, 5, 10}) EXPECT_GT(shot[level], 0.05) << "the shot at music " << level;
    // Music at level 0 must be exactly silent, not just quiet.
    EXPECT_EQ(music[0], 0.0);
    EXPECT_GT(music[10], 0.005);
    EXPECT_GT(music[5], 0.0);
    EXPECT_LT(music[5], music[10] * 0.5);
    // The ratio of level 5 to level 10 must match the gain VolumeStepGain gives step 5, within
    // 30%.
    EXPECT_NEAR(music[5] / music[10], plat::VolumeStepGain(5), plat::VolumeStepGain(5) * 0.3);
    RecordProperty("music_rms_5_over_10", std::to_string(music[5] / music[10]));
}

}  // namespace
