#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (for example --scene NAME).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target bramko
exec build/release/app/bramko "$@"
