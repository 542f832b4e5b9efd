#!/usr/bin/env bash
# Builds everything and runs every test: the normal build with warnings as errors, a formatting
# check, then the suite again under the address and undefined-behaviour sanitizers. A release
# build, also with warnings as errors, catches warnings that only full optimisation brings out.
# Last, two minutes of fuzzing the content loader; a finding fails the command.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

tools/install-deps.sh

echo "== format check"
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIRONSHIFT_WERROR=ON >/dev/null
cmake --build build -j"$jobs"

echo "== tests"
(cd build && xvfb-run -a -s '-screen 0 1280x720x24' ctest --output-on-failure -j"$jobs")

echo "== release build"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DIRONSHIFT_WERROR=ON >/dev/null
cmake --build build-release -j"$jobs"

echo "== tests under sanitizers"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DIRONSHIFT_SANITIZE=ON -DIRONSHIFT_WERROR=ON \
      -DIRONSHIFT_BUILD_BENCH=OFF -DIRONSHIFT_BUILD_APP=OFF >/dev/null
cmake --build build-asan -j"$jobs" --target ironshift_tests ironshift_bot_tests
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   xvfb-run -a -s '-screen 0 1280x720x24' ctest --output-on-failure -j"$jobs")

echo "== fuzzing the content loader"
JOBS="$jobs" FUZZ_SECONDS=120 tools/run-fuzz.sh
