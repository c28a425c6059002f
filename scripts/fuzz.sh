#!/usr/bin/env bash
# Builds the libFuzzer target with clang in its own build folder and fuzzes
# the colour detection engine and the output writer for about a minute,
# seeded by the fixture PDFs that the tests generate, the split fixtures
# among them (the test binary of build/, made as scripts/test.sh makes it;
# only the fuzz target is built with clang).
#   scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
seconds=${1:-60}
build_dir=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DTAVRIX_FUZZ=ON -DTAVRIX_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target tavrix-fuzz
scripts/build.sh build >/dev/null

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
TAVRIX_FIXTURE_DIR="$corpus" build/tests/tavrix_tests \
  --gtest_filter='FixtureCorpus.*:SplitFidelity.EveryOutputPageIsDrawnAsItsSourcePageAndKeepsTheLinksInsideItsOutput' >/dev/null
echo "seed corpus: $(ls "$corpus" | wc -l) fixture PDFs"

mkdir -p "$build_dir/artifacts"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
  "$build_dir/tavrix-fuzz" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
  -artifact_prefix="$build_dir/artifacts/" -print_final_stats=1 "$corpus"
