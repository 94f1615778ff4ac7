// The whole life of the program: start-up, the frame loop, shutdown.
#pragma once

#include <cstdint>
#include <string>

// Which platform backends a run uses: the real ones, or headless ones for scripts and tests.
struct RunOptions {
    bool headlessWindow = false;  // no window; messages only from PostMessage
    bool nullDevice = false;      // record draws instead of drawing
    bool nullAudio = false;       // buffers play silently on the game clock
    bool scriptedInput = false;   // fake clock and scripted keys
    bool window = false;          // a window, never full screen, whatever data.txt says (benchmarks)
    std::string settingsFile = "data.txt";  // empty: start from defaults and save nothing
    std::string recordsDir;                 // records.txt and replays/; empty: none kept
    std::string replayFile;                 // plays this replay and quits at its end
    std::string ghostFile;                  // races this replay's ghost on its stage
    bool offerHowTo = false;      // with no settings file yet, the title offers how to play (the game)
};

// Start-up in order; false when the window or the device could not be made (the error has
// been shown), and then nothing needs shutting down.
bool AppStartup(const RunOptions& options);
// One pass of the frame loop: a message, or else one call of the current mode function.
// False when the loop must end (the quit message arrived or OwariFlg is 1).
bool AppFramePass();
// Releases everything in order and writes data.txt (making its folder first when missing).
void AppShutdown();

// The program: start-up, the loop (sleeping while no frame is due), shutdown.
int WinMain(const RunOptions& options);
