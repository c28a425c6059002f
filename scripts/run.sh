#!/usr/bin/env bash
# Sets up, builds and starts Tavrix on the user's desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
exec ./build/tavrix
