#!/usr/bin/env bash
# Installs what is missing, builds the game, its assets and its tests, and runs every test:
# unit and end-to-end tests, the display tests (each on an Xvfb of its own) and the install
# test (the Debian package unpacked and started) under xvfb-run, a mission under valgrind, the
# long soak runs on a build with AddressSanitizer and UndefinedBehaviorSanitizer, and the
# fuzz targets for a few
# seconds each on a clang build with both (FUZZ_SECONDS, default 15).
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
configure() {  # DIR [cmake options...]
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
}
configure build
cmake --build build
status=0
(cd build && ctest -LE 'gl|soak|fuzz|valgrind|install' --output-on-failure -j2) || status=1
# The display tests two at a time, each on an X server of its own (tests/own_display.sh).
(cd build && ctest -L gl --output-on-failure -j2) || status=1
# The Debian package built from this tree, unpacked and started as a player would.
(cd build && xvfb-run -a -s "-screen 0 1024x768x24" ctest -L install --output-on-failure) || status=1
# A whole mission under valgrind's memcheck (tests/valgrind.supp names the libraries' own leaks).
(cd build && ctest -L valgrind --output-on-failure) || status=1

# Long runs of the game under AddressSanitizer and UndefinedBehaviorSanitizer: every leak of
# ours fails them (tests/lsan.supp names the libraries' own).
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
ubsan_supp="$PWD/tests/ubsan.supp"
configure build-asan -DPOMELANE_SANITIZE=ON
cmake --build build-asan --target pomelane-script assets
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$ubsan_supp \
  ctest -L soak --output-on-failure -j2) || status=1
# Fuzz targets: libFuzzer needs clang; the seeds come from the asset tree built above.
configure build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPOMELANE_SANITIZE=ON \
  -DPOMELANE_FUZZ=ON -DPOMELANE_FUZZ_SECONDS="${FUZZ_SECONDS:-15}" -DPOMELANE_FUZZ_SEEDS="$PWD/build/assets"
cmake --build build-fuzz --target fuzz_targets
(cd build-fuzz && ctest -L fuzz --output-on-failure -j2) || status=1
exit $status
