#!/usr/bin/env bash
# Builds the content loader's fuzz target (clang, libFuzzer, address and undefined-behaviour
# sanitizers) in build-fuzz and fuzzes it for FUZZ_SECONDS (default 120) from a seed corpus made of
# the shipped content. Any finding fails the script; the input that caused it is left in
# build-fuzz/findings/. Inputs that reached new code are kept in build-fuzz/corpus/ across runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${FUZZ_SECONDS:-120}
jobs=${JOBS:-$(nproc)}

# Warnings are the GCC builds' job; the fuzz build only has to find faults.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIRONSHIFT_FUZZ=ON \
      -DIRONSHIFT_WERROR=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target content_fuzz

seeds=build-fuzz/seeds
corpus=build-fuzz/corpus
findings=build-fuzz/findings
rm -rf "$seeds" "$findings"
mkdir -p "$seeds" "$corpus" "$findings"
# One input is a whole content folder: project.json, assets.json, a scene and a template, split by
# a line "--8<--" (see fuzz/ContentFuzz.cpp).
split=$'\n--8<--\n'
for scene in content/scenes/*.json; do
    { cat content/project.json; printf '%s' "$split"; cat content/assets.json; printf '%s' "$split"
      cat "$scene"; printf '%s{"name": "Fuzzed"}' "$split"; } >"$seeds/scene-$(basename "$scene")"
done
for template in content/templates/*.json; do
    name=$(basename "$template" .json)
    { cat content/project.json; printf '%s' "$split"; cat content/assets.json; printf '%s' "$split"
      printf '{"objects": [{"template": "%s"}]}%s' "$name" "$split"; cat "$template"; } >"$seeds/template-$name.json"
done

ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build-fuzz/fuzz/content_fuzz -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -dict=fuzz/content.dict -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "$seeds"
