#!/usr/bin/env bash
# The script driver ($POMELANE_DRIVER) under valgrind's memcheck, standing in for the driver in
# run_script.sh: any memory error, or any block lost that is not the libraries' own
# (tests/valgrind.supp), fails the run.
set -uo pipefail
supp="$(cd "$(dirname "$0")/.." && pwd)/valgrind.supp"
exec valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
  --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
  --suppressions="$supp" "$POMELANE_DRIVER" "$@"
