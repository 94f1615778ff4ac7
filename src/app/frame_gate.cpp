/*
 * Paces a mode through its FrameGate: the first call only starts timing, and later calls run a
 * frame once the interval has passed. Every path updates frameLoop.NextDue so the loop can sleep.
 */
#include "app/frame_gate.h"

#include "app/app_state.h"
#include "platform/input/prompts.h"
#include "platform/system/clock.h"
#include "records/replay_session.h"

FrameLoopState frameLoop;

bool PassFrameGate(FrameGate* gate) {
    const uint32_t now = plat::TimeGetTime();
    const uint32_t frameMs = FrameIntervalMs();
    if (!gate->Started) {
        gate->Started = true;
        gate->PrevTime = now;
        frameLoop.NextDue = now + frameMs;
        return false;
    }
    // Unsigned subtraction keeps the elapsed time right when the clock wraps around.
    if (now - gate->PrevTime < frameMs || app.PauseFlg == 1) {
        frameLoop.NextDue = gate->PrevTime + frameMs;
        return false;
    }
    gate->PrevTime = now;
    frameLoop.NextDue = now + frameMs;
    frameLoop.FrameRan = true;
    plat::BeginPromptFrame();
    ReplayFrameBegins();
    return true;
}
