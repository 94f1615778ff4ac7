/*
 * Calls each round hook only when its slot is set, so an empty slot does nothing.
 */
#include "round/round_hooks.h"

RoundHooks roundHooks;

void AnnounceRoundBegins() {
    if (roundHooks.Begins) roundHooks.Begins();
}

void AnnounceDrawInScene() {
    if (roundHooks.DrawInScene) roundHooks.DrawInScene();
}

void AnnounceDrawOverHud() {
    if (roundHooks.DrawOverHud) roundHooks.DrawOverHud();
}
