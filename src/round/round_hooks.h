// The moments of a round that the layers above it (the app's loop, and through it the
// records, the replays and the ghost) hang their own work on. The round announces them and
// knows nothing of who listens; an empty slot does nothing.
#pragma once

struct RoundHooks {
    // The players are set (Ninzu, No, CharGet, SelectStageType, StageNo) and the round's
    // first stage is about to load.
    void (*Begins)() = nullptr;
    // In the 3-D pass of a round frame, after the round's own objects and effects, before
    // the 2-D pass.
    void (*DrawInScene)() = nullptr;
    // After the HUD's sprite batch of a round frame.
    void (*DrawOverHud)() = nullptr;
};
extern RoundHooks roundHooks;

void AnnounceRoundBegins();
void AnnounceDrawInScene();
void AnnounceDrawOverHud();
