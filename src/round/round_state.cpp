#include "round/round_state.h"

// One per thread: the planning computer's worker plays its shots on a copy of its own.
thread_local GameState game;
TurnState turn;
ReadyState ready;
