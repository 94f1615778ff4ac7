// The first course, "town": the station's stairs, the footbridge over the road, the
// classroom. Their descriptions hold every value that makes each stage what it is.
#include "stages/town_course.h"

#include <string>

#include "pictures/words.h"
#include "stages/stage_text.h"

namespace assetgen {

namespace {

// Template for station.toml; @NAME@ and @TEXT@ sit inside TOML quotes and are filled by Described.
// The waypoints climb in y from 0 to 802 as z runs from 515 to 3000, and the last lies within the
// goal box's z range of 2600 to 3500. The plate rects of the three stages differ only by 55 in
// their second and fourth numbers.
const char* const kStation = R"(# The station's great stairs: climb them, into the bin at the top.
id = "station"
name = "@NAME@"
mesh = "XFile/Stage1.x"
music = "Mid/town1.mid"
start = [0, 7, 0]
mini_map_scale = 0.08
difficulty = 2

[goal]
min = [-320, 811, 2600]
max = [1660, 1500, 3500]
effect = "panel"

[lens_flare]
source = [10, 1200, 4000]

[wind]
max = 80

[computer]
level = 1
give_up = 10
# A landing of each flight, somewhere across the stairs' width.
[[computer.waypoints]]
pos = [0, 0, 515]
random_x = 800
[[computer.waypoints]]
pos = [0, 295, 1400]
random_x = 800
[[computer.waypoints]]
pos = [0, 545, 2150]
random_x = 800
[[computer.waypoints]]
pos = [0, 802, 3000]
random_x = 800

[select]
preview = "XFile/StageSelect/steation.x"
text = "@TEXT@"
plate = { sheet = "bitmap/GameText.bmp", rect = [2, 491, 329, 543] }

[intro]
title = { sheet = "bitmap/GameText.bmp", rect = [2, 67, 486, 130] }
)";

// Template for bridge.toml. The lanes entering at x 3000 have negative speeds and those at -3000
// positive ones, so each lane runs toward the opposite side; the flight boxes begin beyond either
// entry, at x 3250 and -3200. The rest box's z range, 350 to 1560, covers all four lanes' z values
// from 580 to 1530.
const char* const kBridge = R"(# The footbridge over a four-lane road: the long way over the bridge, or the short way
# through the traffic.
id = "bridge"
name = "@NAME@"
mesh = "XFile/Stage2.x"
music = "Mid/town2.mid"
start = [0, 7, 0]
mini_map_scale = 0.05
difficulty = 1

[goal]
min = [-550, 0, 2500]
max = [1990, 1300, 4900]
effect = "box"

[lens_flare]
source = [2000, 2300, 4000]

[wind]
max = 80

[out_of_bounds]
fall_y = -10
# Off either end of the road.
[[out_of_bounds.flight]]
min = [3250, -inf, -inf]
max = [inf, inf, inf]
[[out_of_bounds.flight]]
min = [-inf, -inf, -inf]
max = [-3200, inf, inf]
# Lying on the road.
[[out_of_bounds.rest]]
min = [-inf, -inf, 350]
max = [inf, 280, 1560]
open = true

[computer]
level = 2
give_up = 4
[[computer.waypoints]]
from_goal = [0, 0, 200]
[[computer.waypoints]]
from_goal = [0, 0, 300]

[select]
preview = "XFile/StageSelect/bridge.x"
text = "@TEXT@"
plate = { sheet = "bitmap/GameText.bmp", rect = [2, 546, 329, 598] }

[intro]
title = { sheet = "bitmap/GameText.bmp", rect = [2, 199, 367, 262] }

# Two lanes each way; a car past the far end comes back in at its lane's entry.
[traffic]
cars = ["XFile/Track1.x", "XFile/Track2.x", "XFile/Track3.x", "XFile/Track4.x"]
[[traffic.lanes]]
entry = [3000, 0, 580]
speed = -20
[[traffic.lanes]]
entry = [3000, 0, 880]
speed = -30
[[traffic.lanes]]
entry = [-3000, 0, 1230]
speed = 15
[[traffic.lanes]]
entry = [-3000, 0, 1530]
speed = 35
)";

// Template for classroom.toml. Along x the goal spans -155 to -90; one out-of-bounds bin starts 14
// past its max, at -76, and the other ends 22 short of its min, at -177, all three sharing z 2060
// to 2095. The window panes stand at z 2097, just past the goal's far edge.
const char* const kClassroom = R"(# The classroom: across the desks into the teacher's bin, between two others.
id = "classroom"
name = "@NAME@"
mesh = "XFile/Stage3.x"
music = "Mid/town3.mid"
start = [0, 7, 0]
mini_map_scale = 0.3
difficulty = 3

[goal]
min = [-155, 0, 2060]
max = [-90, 50, 2095]
effect = "beam"

# Indoors: no wind, no sun.
[wind]
max = 0

[camera]
flight = "close"

[out_of_bounds]
fall_y = -10
# The bins either side of the goal, edges included.
[[out_of_bounds.flight]]
min = [-76, -inf, 2060]
max = [-22, 50, 2095]
[[out_of_bounds.flight]]
min = [-230, -inf, 2060]
max = [-177, 50, 2095]

[computer]
level = 1
give_up = 8
[[computer.waypoints]]
pos = [-200, 79, 750]
[[computer.waypoints]]
pos = [-267, 790, 1545]
[[computer.waypoints]]
pos = [-134, 200, 2500]

[select]
preview = "XFile/StageSelect/school.x"
text = "@TEXT@"
plate = { sheet = "bitmap/GameText.bmp", rect = [2, 601, 329, 653] }

[intro]
title = { sheet = "bitmap/GameText.bmp", rect = [2, 133, 480, 196] }

# The panes of the window wall, which the can breaks through.
[window]
[[window.panes]]
centre = [-99, 200, 2097]
size = [109, 144]
[[window.panes]]
centre = [-213, 200, 2097]
size = [109, 144]
[[window.panes]]
centre = [-500, 208, 2097]
size = [131, 96]
[[window.panes]]
centre = [-400, 208, 2097]
size = [131, 96]
[[window.panes]]
centre = [-500, 74, 2097]
size = [131, 96]
[[window.panes]]
centre = [-400, 74, 2097]
size = [131, 96]

# The school's chime, some time into the stage.
[chime]
seconds = [10, 299]
)";

// Holds no placeholders, so it is written as it stands, without Described.
const char* const kCourses = R"(# The built-in courses, in the order the game offers them; a mission plays a course's
# stages in this order.
[[course]]
id = "town"
stages = ["station", "bridge", "classroom"]

[[course]]
id = "neighbourhood"
stages = ["shrine", "carpark", "rooftop", "supermarket", "riverside", "platform"]
)";

// The name and the stage select's text are the catalogs' originals (N_ marks them).
std::string Described(const char* text, const char* name, const char* selectText) {
    std::string s = text;
    // Escapes the value as a TOML string and drops its outer quotes, since the template supplies
    // them; a newline thus becomes the two characters backslash and n.
    const auto put = [&s](const std::string& mark, const std::string& value) {
        const std::string quoted = TomlString(value);
        const std::string inner = quoted.substr(1, quoted.size() - 2);
        // Searching resumes past the inserted text, so a value containing the mark is not replaced
        // again; every occurrence of the mark is filled.
        for (size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + inner.size()))
            s.replace(at, mark.size(), inner);
    };
    put("@NAME@", name);
    put("@TEXT@", selectText);
    return s;
}

}  // namespace

// Each write is attempted even after an earlier one fails: the call comes before && ok, so
// short-circuiting never skips it. True only when all four files are written.
bool BuildTownCourse(const std::string& root) {
    bool ok = WriteStageText(root, "station.toml",
                             Described(kStation, N_("駅の階段"),
                                       N_("Level. ★★\n階段を登るだけ,簡単そうに\n見えて意外と難しい!!")));
    ok = WriteStageText(root, "bridge.toml",
                        Described(kBridge, N_("歩道橋と車道"), N_("Level. ★\n安全な道と危険な道\n君はどちらを選ぶ!?"))) &&
         ok;
    ok = WriteStageText(root, "classroom.toml",
                        Described(kClassroom, N_("教室"),
                                  N_("Level. ★★★\n懐かしの教室。ゴミ箱への\n力加減は難しい!!"))) &&
         ok;
    return WriteStageText(root, "courses.toml", kCourses) && ok;
}

}  // namespace assetgen
