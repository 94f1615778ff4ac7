// Whether presenting waits for the display's retrace. The game paces itself at one frame per
// 16 ms; at 60 Hz, or a whole multiple of it, the retrace agrees with that pace and waiting
// for it makes the frames even (no tearing, no dropped picture under a compositor). At any
// other rate waiting would slow every counter of the game (at 144 Hz to 48 frames a second),
// so there the game keeps its own pacing alone.
#pragma once

namespace plat {

// The swap interval for a display refreshing refreshHz times a second: 1 (wait for the
// retrace) within 3% of 60, 120, 180, ... Hz; 0 (never wait) otherwise, and for 0 (unknown).
int SwapIntervalForRefresh(int refreshHz);

}  // namespace plat
