#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: the normal build, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short run of each fuzz target, and a check that
# every shipped scene and prefab loads.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

echo "== formatting (the repository's .clang-format)"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== build and test (debug)"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"
build/debug/app/bramko validate content

echo "== build and test (address + undefined sanitizers)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "== fuzz targets (short runs)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzz_targets
ctest --preset fuzz -j "$jobs"
