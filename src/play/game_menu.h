// The in-game menu: opened with Enter while aiming; close, restart from the start point,
// give up, or back to the title. Beside the items: the stage's title, the players' stroke
// totals and a top-down map of the stage with the goal and every can.
#pragma once

#include "platform/geometry/math.h"

// What the menu keeps between frames. Reset with gameMenu = GameMenuState{}.
struct GameMenuState {
    int GetMenuFlg = 0;      // the cursor, 0..3
    int IconAlpha = 100;     // blink of the current player's map marker
    int IconAlphaPlus = 4;
    plat::Vec3 MiniPos;      // the map camera
    float MiniCameraAng = 0;
};
extern GameMenuState gameMenu;

// The turn flow's Enter test while the menu is closed and the player aims: a fresh press
// opens it (turn.Menu 1).
void GameMenuKey();
// One frame of the open menu: keys, the choice, drawing. 1 when back to the title was chosen.
int GameMenu(int* MenuFlg, int* EnterKeyFlg);
// Draws the whole menu with the cursor on item GetMenuFlg, the table and the map; leaves the
// viewport, view and projection as they were.
void GameMenuDraw(int GetMenuFlg);
// Item 1: a new turn of the current player from the stage's start point.
void RestartFromStart();
// Digits of a total for the menu table: fills slot (0 hundreds, 1 tens, 2 units) and digit,
// returns the number drawn. Totals of 1000 or more lose their thousands.
int TotalStrokeDigits(int total, int* slot, int* digit);
