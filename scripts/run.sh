#!/usr/bin/env bash
# Sets up, builds and starts Tavrix on the user's desktop. Only the program
# is built, so the window opens as soon as it is linked; the test command
# builds the tests and the benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build --target tavrix -j "$(nproc)"
exec ./build/tavrix
