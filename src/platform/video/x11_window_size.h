// The size an X11 window really has, asked of the X server. SDL reports the size it asked
// for: without a window manager a full-screen request is never carried out and the window
// keeps its first size, while SDL already reports the desktop's.
#pragma once

struct SDL_Window;

namespace plat {

// The window's size in pixels as the X server has it; false when the window is not on X11
// (Wayland and the others report their real drawable size through SDL).
bool X11WindowSize(SDL_Window* window, int* width, int* height);

}  // namespace plat
