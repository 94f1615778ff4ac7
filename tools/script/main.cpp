// pomelane-script: runs the game on the null device (or the GL device with --gl) with the
// fake clock, a seeded rand and scripted keys; writes screenshots and state dumps.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/frame_gate.h"
#include "app/winmain.h"
#include "platform/system/clock.h"
#include "platform/video/device.h"
#include "platform/video/image_file.h"
#include "platform/video/picture_options.h"
#include "platform/input/keys.h"
#include "platform/system/rand.h"
#include "platform/video/window.h"
#include "records/ghost.h"
#include "records/records_store.h"
#include "play/planner.h"
#include "records/replay_session.h"
#include "results/results_step.h"
#include "round/round_sound.h"
#include "round/round_start.h"
#include "round/round_state.h"
#include "pad_verb.h"
#include "script.h"
#include "state_dump.h"
#include "stop_signals.h"
#include "stages/stage_list.h"

namespace {

// Set by "through-score": Z is tapped on the score screen until it gives way to the title,
// and the run ends there.
bool throughScore = false;

// "state-on MOMENT FILE": dumps waiting for their moment, each written once.
struct MomentDump {
    std::string moment, file;
    int line = 0;
};
std::vector<MomentDump> momentDumps;

bool MomentCame(const std::string& moment) {
    if (moment == "score") return app.Mode == 2;
    if (moment == "table") return app.Mode == 2 && game.KeyFlg == 1;
    if (moment == "credits") return driverRun.CreditFrame != 0;
    return driverRun.TitleFrame != 0;  // "title"
}

struct Options {
    std::string assets = POMELANE_ASSETS;
    unsigned seed = 1;
    long frames = -1;
    bool gl = false;
    bool firstStart = false;  // a run without data.txt counts as the player's first start
    std::string stateFile;
    std::string script;
    std::string replay;
    std::string ghost;  // --ghost: the rounds the script starts race this replay
    std::string roundState;  // the state as it stood when a finished round was recorded
    int windowWidth = 0, windowHeight = 0;  // --window: 0 keeps 640 x 480
    plat::PictureOptions picture;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: pomelane-script [--assets DIR] [--seed N] [--frames N] [--gl [--window WxH]\n"
                 "                       [--scale auto|native|1..8] [--msaa N] [--aspect fill|4:3]\n"
                 "                       [--frame-resolution auto|0.25..1]] [--first-start]\n"
                 "                       [--state FILE.json] SCRIPT\n"
                 "       pomelane-script [--assets DIR] [--gl ...] [--state FILE.json] --replay FILE [SCRIPT]\n"
                 "  (with a script, its lines run while the replay plays: shots, state, a pad's presses)\n"
                 "  --ghost FILE.rpl  the script's rounds race this replay (refused on another stage)\n"
                 "  --round-state FILE.json  the state on the last frame of each finished round\n");
    return 2;
}

// "1920x1080": a window of at least 320 x 240 and at most 8192 pixels a side.
bool ParseWindowSize(const char* text, int* width, int* height) {
    int w = 0, h = 0;
    char end = 0;
    if (std::sscanf(text, "%dx%d%c", &w, &h, &end) != 2 || w < 320 || h < 240 || w > 8192 || h > 8192) return false;
    *width = w;
    *height = h;
    return true;
}

std::string Absolute(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text << "\n";
    return bool(out);
}

// "round STAGE PLAYER...": STAGE is a stage's number or id. "h2" is a human playing character 2, "c0" the original computer playing character 0,
// "c1:good" and "c1:expert" the planning computer at its two skills. A mission runs
// on from the given stage to the last.
bool StartRound(const ScriptEvent& ev, int selectStageType) {
    // A stage by its number, or by its id ("round mystage h0").
    const std::string& named = ev.args[0];
    const bool number = !named.empty() && named.find_first_not_of("0123456789") == std::string::npos;
    const int stage = number ? std::atoi(named.c_str()) : StageById(named);
    if (stage < 0) return false;
    int chars[4] = {}, com[4] = {};
    const int ninzu = int(ev.args.size()) - 1;
    for (int i = 0; i < ninzu; ++i) {
        const std::string& p = ev.args[i + 1];
        if (p.size() < 2 || (p[0] != 'h' && p[0] != 'c') || p[1] < '0' || p[1] > '3') return false;
        const std::string skill = p.substr(2);
        if (p[0] == 'h' && !skill.empty()) return false;
        if (skill.empty()) com[i] = p[0] == 'c' ? kComOriginal : 0;
        else if (skill == ":good") com[i] = kComGood;
        else if (skill == ":expert") com[i] = kComExpert;
        else return false;
        chars[i] = p[1] - '0';
    }
    roundSounds = RoundSoundLog{};  // the dump counts the sounds of the round being played
    plannerLog = PlannerLog{};
    return StartRoundForTest(ninzu, chars, com, stage, selectStageType);
}

// "results 12 9 30 7": the round ends with these strokes for players 0, 1, ... on the
// current stage (one number per player), and the score screen starts.
bool EndRound(const ScriptEvent& ev) {
    if (app.Mode != 1 || int(ev.args.size()) != game.Ninzu) return false;
    for (int i = 0; i < game.Ninzu; i++) {
        char* end = nullptr;
        const long n = std::strtol(ev.args[size_t(i)].c_str(), &end, 10);
        if (*end != '\0' || n < 0 || n > 999) return false;
        game.CharBox[i].Dasu[StageSlot()] = int(n);
    }
    ResultsStep();
    return true;
}

bool Apply(const ScriptEvent& ev) {
    static const std::string kNoArgument;  // "through-score" takes none
    const std::string& a = ev.args.empty() ? kNoArgument : ev.args[0];
    if (ev.verb == "down" || ev.verb == "tap") {
        plat::PressKey(plat::KeyFromName(a.c_str()), true);
    } else if (ev.verb == "up") {
        plat::PressKey(plat::KeyFromName(a.c_str()), false);
    } else if (ev.verb == "round") {
        return StartRound(ev, 0);
    } else if (ev.verb == "mission") {
        return StartRound(ev, 1);
    } else if (ev.verb == "through-score") {
        throughScore = true;
    } else if (ev.verb == "results") {
        return EndRound(ev);
    } else if (ev.verb == "message") {
        if (a == "inactive") plat::PostMessage(plat::WM_ACTIVATE, plat::WA_INACTIVE);
        else if (a == "restored") plat::PostMessage(plat::WM_SIZE, plat::SIZE_RESTORED);
        else if (a == "escape") plat::PostMessage(plat::WM_KEYDOWN, plat::VK_ESCAPE);
        else if (a == "close") plat::PostMessage(plat::WM_CLOSE);
        else return false;
    } else if (ev.verb == "pad") {
        return ApplyPad(ev);
    } else if (ev.verb == "state-on") {
        momentDumps.push_back({a, ev.args[1], ev.line});
    } else if (ev.verb == "device") {
        if (!(a == "lost" || a == "notreset") || !plat::WindowIsHeadless()) return false;
        plat::NullDeviceSimulate(reinterpret_cast<plat::NullDevice*>(app.lpD3DDevice),
                                 a == "lost" ? plat::DeviceStatus::Lost : plat::DeviceStatus::NotReset);
    }
    return true;
}

// Events that read the frame just drawn.
bool After(const ScriptEvent& ev) {
    if (ev.verb == "tap") plat::PressKey(plat::KeyFromName(ev.args[0].c_str()), false);
    if (ev.verb == "state") return WriteText(ev.args[0], DumpState());
    if (ev.verb == "shot") {
        // The picture at its own size.
        const std::vector<uint32_t> pixels = app.lpD3DDevice->ReadBackBuffer();
        const plat::PictureMapping m = app.lpD3DDevice->Mapping();
        if (pixels.empty() || pixels.size() != size_t(m.width) * size_t(m.height)) {
            std::fprintf(stderr, "pomelane-script: line %d: shot needs --gl\n", ev.line);
            return false;
        }
        return plat::SavePng(ev.args[0].c_str(), pixels.data(), m.width, m.height);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CatchStopSignals();
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--gl") opt.gl = true;
        else if (a == "--first-start") opt.firstStart = true;
        else if (a == "--assets" && (v = value())) opt.assets = v;
        else if (a == "--seed" && (v = value())) opt.seed = unsigned(std::strtoul(v, nullptr, 10));
        else if (a == "--frames" && (v = value())) opt.frames = std::strtol(v, nullptr, 10);
        else if (a == "--state" && (v = value())) opt.stateFile = Absolute(v);
        else if (a == "--replay" && (v = value())) opt.replay = Absolute(v);
        else if (a == "--ghost" && (v = value())) opt.ghost = Absolute(v);
        else if (a == "--round-state" && (v = value())) opt.roundState = Absolute(v);
        else if (a == "--window" && (v = value()) && ParseWindowSize(v, &opt.windowWidth, &opt.windowHeight)) {}
        else if (a == "--scale" && (v = value()) && plat::ParseScaleOption(v, &opt.picture.scale)) {}
        else if (a == "--msaa" && (v = value()) && plat::ParseMsaaOption(v, &opt.picture.msaa)) {}
        else if (a == "--aspect" && (v = value()) && plat::ParseAspectOption(v, &opt.picture.aspect)) {}
        else if (a == "--frame-resolution" && (v = value()) && plat::ParseFrameResolutionOption(v, &opt.picture.frameResolution)) {}
        else if (a[0] != '-' && opt.script.empty()) opt.script = a;
        else return Usage();
    }
    if ((opt.script.empty() && opt.replay.empty()) || (opt.windowWidth && !opt.gl)) return Usage();

    std::stringstream text;
    if (!opt.script.empty()) {
        std::ifstream in(opt.script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "pomelane-script: cannot read %s\n", opt.script.c_str());
            return 1;
        }
        text << in.rdbuf();
    }
    std::vector<ScriptEvent> events;
    std::string error;
    if (!ParseScript(text.str(), &events, &error)) {
        std::fprintf(stderr, "pomelane-script: %s: %s\n", opt.script.c_str(), error.c_str());
        return 1;
    }
    if (chdir(opt.assets.c_str()) != 0) {
        std::fprintf(stderr, "pomelane-script: cannot enter %s\n", opt.assets.c_str());
        return 1;
    }

    RunOptions run;
    run.headlessWindow = !opt.gl;
    run.nullDevice = !opt.gl;
    run.nullAudio = true;
    run.scriptedInput = true;
    run.recordsDir = ".";  // beside data.txt in the asset tree, as a game run from its folder
    run.offerHowTo = opt.firstStart;
    if (opt.windowWidth) {
        // A window of that size, whatever the settings say about full screen.
        plat::RequestWindowSize(opt.windowWidth, opt.windowHeight);
        run.window = true;
    }
    plat::SetPictureOptions(opt.picture);
    if (!AppStartup(run)) return 1;
    // Long runs would fill the null device's log; the driver reads state, not calls.
    if (!opt.gl) plat::NullDeviceSetLogging(reinterpret_cast<plat::NullDevice*>(app.lpD3DDevice), false);
    plat::SRand(opt.seed);
    if (!opt.ghost.empty()) {
        Replay r;
        if (!LoadReplayFile(opt.ghost, &r, ReplayFile::Named)) {
            AppShutdown();
            return 1;
        }
        RaceReplay(r, opt.ghost);
    }
    if (!opt.replay.empty() && !StartReplayFile(opt.replay.c_str(), ReplayOrigin::CommandLine)) {
        AppShutdown();
        return 1;
    }

    long lastFrame = opt.frames >= 0 ? opt.frames : (events.empty() ? 0 : events.back().frame);
    // A replay runs to its own end, where the game quits; the bound only stops a runaway.
    if (!opt.replay.empty() && opt.frames < 0 && events.empty()) lastFrame = long(replaySession.Play.keys.size()) * 2 + 10000;
    bool ok = true;
    int roundsSaved = 0;
    size_t next = 0;
    for (long frame = 1; frame <= lastFrame && !StopSignal(); ++frame) {
        const size_t first = next;
        for (; next < events.size() && events[next].frame == frame; ++next) {
            if (!Apply(events[next])) {
                std::fprintf(stderr, "pomelane-script: line %d: cannot do '%s'\n", events[next].line,
                             events[next].verb.c_str());
                ok = false;
            }
        }
        if (throughScore && app.Mode == 2) {
            plat::SetKeyDown('Z', frame % 60 == 0);
        } else if (throughScore && driverRun.ScoreFrame != 0 && driverRun.CreditFrame == frame - 1) {
            plat::SetKeyDown('Z', false);  // the credits after the score screen run to their end
        }
        bool goOn = AppFramePass();
        // A real window has messages of its own (focus, size) that take passes the null
        // window never sees: they are not frames, or the keys would land off their frames.
        for (int extra = 0; opt.gl && goOn && frameLoop.MessageHandled && extra < 100; ++extra)
            goOn = AppFramePass();
        driverRun.Frame = frame;
        if (!opt.roundState.empty() && replaySession.RoundsSaved != roundsSaved) {
            roundsSaved = replaySession.RoundsSaved;
            ok = WriteText(opt.roundState, DumpState()) && ok;
        }
        if (app.Mode == 2 && driverRun.ScoreFrame == 0) driverRun.ScoreFrame = frame;
        if (app.Mode == 3 && driverRun.ScoreFrame != 0 && driverRun.CreditFrame == 0) driverRun.CreditFrame = frame;
        if (app.Mode == 0 && driverRun.ScoreFrame != 0 && driverRun.TitleFrame == 0) driverRun.TitleFrame = frame;
        for (auto m = momentDumps.begin(); m != momentDumps.end();) {
            if (!MomentCame(m->moment)) {
                ++m;
                continue;
            }
            ok = WriteText(m->file, DumpState()) && ok;
            m = momentDumps.erase(m);
        }
        for (size_t k = first; k < next; ++k) ok = After(events[k]) && ok;
        if (throughScore && driverRun.TitleFrame != 0) break;
        plat::AdvanceFakeClock(16);
        if (!goOn) break;
    }
    // A replay that never came to its end has been checked against nothing.
    if (!opt.replay.empty() && opt.frames < 0 && replaySession.Playing && !StopSignal()) {
        std::fprintf(stderr, "pomelane-script: the replay did not come to its end in %ld frames\n", lastFrame);
        ok = false;
    }
    for (const MomentDump& m : momentDumps) {
        std::fprintf(stderr, "pomelane-script: line %d: the %s never came\n", m.line, m.moment.c_str());
        ok = false;
    }
    if (!opt.stateFile.empty()) ok = WriteText(opt.stateFile, DumpState()) && ok;
    AppShutdown();
    EndScriptPad();
    if (const int sig = StopSignal()) DieOfStopSignal(sig);
    return ok && !replaySession.WentWrong && !GhostRefused() ? 0 : 1;
}
