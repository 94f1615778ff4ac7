// Taking down what a benchmark set up once for the whole run, before main returns. Not with
// atexit: the game's state is per thread (GameState game is thread_local), and the main
// thread's copy is destroyed before any atexit handler runs, so a shutdown from there frees
// the meshes of a dead object.
#pragma once

#include <functional>

// F runs when the benchmarks are done, the latest registered first.
void AtBenchEnd(std::function<void()> f);
