#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings as errors), a check that all the shipped content loads, and a short run of each fuzz
# target. The plain debug build (cmake --preset debug) runs the same suite faster while working; CI
# builds only the sanitized one, which catches everything the plain one does.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

echo "== formatting (the repository's .clang-format)"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== build and test (address + undefined sanitizers)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
build/asan/app/bramko validate content

echo "== fuzz targets (short runs)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzz_targets
ctest --preset fuzz -j "$jobs"
