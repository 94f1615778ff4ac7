// What a stage is, as its description file says: everything the round, the play, the
// effects and the menus need to know about one stage. Rules of play read this and never ask
// which stage number they are on.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry/math.h"
#include "platform/video/sprite.h"

// A rectangle of a picture sheet (a name plate, a caption).
struct SheetPicture {
    std::string Sheet;  // empty: none
    plat::Rect Rect{0, 0, 0, 0};
};

// An out-of-bounds box. Its edges count as inside unless Open; an infinite bound leaves that
// side open.
struct OutZone {
    plat::Vec3 Min, Max;
    bool Open = false;
};

// A waypoint of the original computer. From the goal: Pos is relative to the goal box's
// centre. RandomX > 0 adds rand() % RandomX to x, drawn in table order when laid out.
struct Waypoint {
    plat::Vec3 Pos;
    bool FromGoal = false;
    int RandomX = 0;
};

// How the goal point is marked: sparkles before a panel, sparkles within the goal box, or a
// beam with a few sparkles.
enum class GoalLook { Panel, Box, Beam };

// Cars in lanes along x that the can bounces off.
struct TrafficLane {
    plat::Vec3 Entry;  // where a car comes in; past -Entry.x it comes back in here
    float Speed = 0;   // x per frame
    int Count = 6;     // at most this many cars (as many as luck allows by default)
};
struct TrafficFeature {
    bool On = false;
    std::vector<std::string> Cars;  // one model a lane
    std::vector<TrafficLane> Lanes;
};

// Panes of glass the can breaks through. The sky shows through them, so it is drawn first.
struct WindowPane {
    plat::Vec3 centre;
    int W, H;
};
struct WindowFeature {
    bool On = false;
    std::vector<WindowPane> Panes;
};

// A chime that rings once, a random whole number of seconds into the stage.
struct ChimeFeature {
    bool On = false;
    int MinSeconds = 0, MaxSeconds = 0;
};

struct StageDescription {
    std::string Id;
    // A player's stage: a hash of its files, so that its records start again when they
    // change. Empty for a built-in stage.
    std::string ContentHash;
    std::string Name;      // in the original language; the catalogs translate it
    std::string File;      // where it was read from, for messages
    std::string Folder;    // the files it names are relative to this ("" = the asset tree)
    std::string Mesh;
    std::string Music;     // empty: silence
    plat::Vec3 Start{0, 7, 0};
    float MiniMapScale = 0.08f;
    int Difficulty = 1;

    plat::Vec3 GoalMin, GoalMax;
    GoalLook GoalEffect = GoalLook::Beam;

    bool LensFlare = false;
    plat::Vec3 LensSource;

    int WindMax = 80;          // WindMeter is drawn below this; 0: no wind
    bool CloseFlightCamera = false;

    float FallY = -10;         // out in flight below this height
    std::vector<OutZone> FlightOut, RestOut;

    int AiLevel = 1;
    int GiveUp = 10;           // AverageDasu
    std::vector<Waypoint> Waypoints;

    std::string Preview;       // the stage select's model
    std::string SelectText;    // the stage select's description, original language
    SheetPicture Plate, IntroTitle;  // the name plate; the intro's (and in-game menu's) title

    TrafficFeature Traffic;
    WindowFeature Window;
    ChimeFeature Chime;
};

// Limits of what a description may ask for, set by the round's fixed tables.
constexpr int kMaxTrafficLanes = 4;
constexpr int kMaxWindowPanes = 6;
constexpr int kMaxWaypoints = 5;
// A course plays at most this many stages: a player's strokes are kept for each.
constexpr int kCourseSlots = 6;
