#!/usr/bin/env bash
# Sets up, builds and runs every test. Window tests run on a private Xvfb
# display that this script starts and stops itself.
#   scripts/test.sh [build-dir] [cmake options...]
# With TAVRIX_TEST_REGEX set, only the tests whose names match it run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir=${1:-build}
shift || true
scripts/build.sh "$build_dir" "$@"

# Xvfb picks a free display itself and writes its number to the pipe.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r display_number <"$fifo"
export DISPLAY=":$display_number"

ctest_args=(--output-on-failure -j "$(nproc)")
if [[ -n "${TAVRIX_TEST_REGEX:-}" ]]; then
  ctest_args+=(-R "$TAVRIX_TEST_REGEX")
fi
cd "$build_dir"
ctest "${ctest_args[@]}"
