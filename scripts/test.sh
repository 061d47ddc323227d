#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings as errors), a check that all the shipped content loads, and a short run of each fuzz
# target. The plain debug build (cmake --preset debug) runs the same suite faster while working; CI
# builds only the sanitized one, which catches everything the plain one does.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
# Repeated runs on one machine compile only what changed, from whichever checkout: the compiler cache
# keys on the preprocessed source and the flags (paths taken relative to the checkout), so a cached
# object is the one the compiler would make.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
fi

echo "== formatting (the repository's .clang-format)"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== build and test (address + undefined sanitizers)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
# A failing test runs once more before it fails the suite: LeakSanitizer's tracer now and then crashes
# at the exit of a test that opened a window (with the GL driver's threads still up), after the test
# itself has passed.
ctest --preset asan -j "$jobs" --repeat until-pass:2
build/asan/app/bramko validate content

echo "== fuzz targets (short runs)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzz_targets
ctest --preset fuzz -j "$jobs"
