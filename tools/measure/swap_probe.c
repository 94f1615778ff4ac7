/* Preloaded into the game by measure-game.sh: writes the time of each of the first presented
 * frames (SDL_GL_SwapWindow) to the file $POMELANE_PROBE, one "swap N SECONDS" a line, on
 * the same clock as `date +%s.%N`, and each file the game opens through SDL (its picture
 * sheets among them), one "open PATH" a line, so that a script can tell which screen it has
 * reached. Nothing else changes. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void Note(const char* line) {
    const char* path = getenv("POMELANE_PROBE");
    FILE* f = path ? fopen(path, "a") : 0;
    if (f) {
        fputs(line, f);
        fclose(f);
    }
}

void* SDL_RWFromFile(const char* file, const char* mode) {
    static void* (*real)(const char*, const char*) = 0;
    if (!real) real = (void* (*)(const char*, const char*))dlsym(RTLD_NEXT, "SDL_RWFromFile");
    char line[4200];
    snprintf(line, sizeof line, "open %s\n", file ? file : "");
    Note(line);
    return real(file, mode);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*) = 0;
    static int n = 0;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    if (++n <= 3) {
        struct timespec t;
        char line[64];
        clock_gettime(CLOCK_REALTIME, &t);
        snprintf(line, sizeof line, "swap %d %ld.%09ld\n", n, (long)t.tv_sec, t.tv_nsec);
        Note(line);
    }
}
