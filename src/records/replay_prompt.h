// While a replay plays, a line at the top of the picture says how to speed it up and stop
// it, with the player's own controls.
#pragma once

// Draws the line over the round's finished picture (a scene of its own), while a replay plays.
void DrawReplayPrompt();
