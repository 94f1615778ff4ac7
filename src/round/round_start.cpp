// A round started without the front end, for tests and the script driver. The abilities come
// from the select screen's own table, so the two ways into a round hand out the same players.
#include "round/round_start.h"

#include "app/app_state.h"
#include "gfx/gfx.h"
#include "round/round_hooks.h"
#include "round/round_sound.h"
#include "round/round_state.h"
#include "round/stage.h"
#include "title/start.h"
#include "stages/stage_list.h"

void EnterRound(int selectStageType, int stage) {
    StartEnd();  // the front end's resources go, as when its set-up fade ends
    game.SelectStageType = selectStageType;
    game.StageNo = stage;
    if (!game.lpGameText) LoadText(&game.lpGameText, "bitmap/GameText.bmp", 1024, 1024, 0xFFFF00FF);
    ReleaseMesh(&game.Stage);
    StopMusic();
    LoadStageInit(&game.Stage, stage);
    PlayLoadedMusic();
    GameSetLight();
    GameInit();
    GameSetLight();
    app.Mode = 1;
}

bool StartRoundForTest(int ninzu, const int* chars, const int* com, int stage, int selectStageType) {
    if (ninzu < 1 || ninzu > 4 || stage < 0 || stage >= StageCount()) return false;
    for (int i = 0; chars && i < ninzu; i++)
        if (chars[i] < 0 || chars[i] > 3) return false;
    game.Ninzu = ninzu;
    for (int i = 0; i < game.Ninzu; i++) {
        const int no = chars ? chars[i] : i;
        game.No[i] = no;
        const int* p = kCharacterParameters[no];
        CharParameter& c = game.CharGet[i];
        c.Power = p[0];
        c.Control = p[1];
        c.PowerShot = p[2];
        c.Luck = p[3];
        c.Com = com ? com[i] : 0;
    }
    game.SelectStageType = selectStageType;
    game.StageNo = stage;
    AnnounceRoundBegins();
    EnterRound(selectStageType, stage);
    return true;
}
