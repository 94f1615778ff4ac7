// The round's sounds through the sound layer; every trigger is also counted for tests.
#include "round/round_sound.h"

#include "audio/audio_state.h"
#include "audio/music.h"
#include "audio/sounds.h"
#include "platform/system/rand.h"

RoundSoundLog roundSounds;
// Thread-local, so setting it on one thread silences and uncounts only that thread's calls while
// the main thread keeps its sounds.
thread_local bool roundQuiet = false;

void LoadRoundSounds() { LoadGameSounds(); }
void ReleaseRoundSounds() { ReleaseGameSounds(); }

void PlayRoundSound(RoundSound s) {
    // A quiet thread returns before counting, so roundSounds holds only triggers from threads that
    // are not quiet.
    if (roundQuiet) return;
    // The count rises before the switch, so a trigger is logged whatever the sound layer then does
    // with it.
    roundSounds.Triggered[int(s)]++;
    switch (s) {
    case RoundSound::lpSShot: PlaySound(audio.lpSShot); break;
    case RoundSound::lpSPowerShot: PlaySound(audio.lpSPowerShot); break;
    case RoundSound::lpSPowerShotFull: PlaySound(audio.lpSPowerShotFull); break;
    case RoundSound::lpSPowerShotFull2: PlaySound(audio.lpSPowerShotFull2); break;
    case RoundSound::lpSNotPowerShot: PlaySound(audio.lpSNotPowerShot); break;
    case RoundSound::lpSGoal: PlaySound(audio.lpSGoal); break;
    case RoundSound::lpSOB: PlaySound(audio.lpSOB); break;
    case RoundSound::lpSClearStar: PlaySound(audio.lpSClearStar); break;
    case RoundSound::lpSCanTrade: PlaySound(audio.lpSCanTrade); break;
    case RoundSound::lpSGlass: PlaySound(audio.lpSGlass); break;
    case RoundSound::lpSCan0: PlaySound(audio.lpSCan[0]); break;
    case RoundSound::lpSCan1: PlaySound(audio.lpSCan[1]); break;
    case RoundSound::lpSMissShot: PlaySound(audio.lpSMissShot); break;
    case RoundSound::lpSShotSwitch: PlaySound(audio.lpSShotSwitch); break;
    case RoundSound::lpSChaim: PlaySound(audio.lpSChaim); break;
    // The three menu sounds go through PlaySoundSet and the rest through PlaySound; lpSCan0 and
    // lpSCan1 pick the two entries of audio.lpSCan.
    case RoundSound::lpSMenuSelect: PlaySoundSet(audio.lpSMenuSelect); break;
    case RoundSound::lpSMenuEnter: PlaySoundSet(audio.lpSMenuEnter); break;
    case RoundSound::lpSParaEnter: PlaySoundSet(audio.lpSParaEnter); break;
    // Count only sizes the log and plays nothing.
    case RoundSound::Count: break;
    }
}

// Always loads into audio.DMSegment1, so each stage's file replaces the one segment.
void LoadStageMusic(const char* file) { LoadMIDI(&audio.DMSegment1, file); }
void PlayLoadedMusic() { MusicPlayLoaded(); }
void StopMusic() { MusicStop(); }
void SwitchMusic(const char* file) { MusicChange(file); }

void PlayCanSound() {
    // Rand is drawn before PlayRoundSound checks roundQuiet, so a quiet thread still advances the
    // generator; an even draw plays lpSCan0 and an odd one lpSCan1.
    PlayRoundSound(plat::Rand() % 2 == 0 ? RoundSound::lpSCan0 : RoundSound::lpSCan1);
}
