/*
 * Always prints the error on stderr, then shows an SDL error dialog with no parent window unless
 * the window is headless.
 */
#include "platform/system/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/video/window.h"

namespace plat {

void ShowErrorMessage(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    if (!WindowIsHeadless()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

}  // namespace plat
