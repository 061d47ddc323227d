#!/bin/sh
# Regenerates every generated asset under content/ (sprites, controllers, audio).
set -e
cd "$(dirname "$0")/.."
python3 tools/gen_fly_sprites.py
python3 tools/gen_sprites.py "$@"
python3 tools/gen_sounds.py
