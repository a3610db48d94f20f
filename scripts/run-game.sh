#!/usr/bin/env bash
# Installs what is missing, builds Sunkeep in build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# zenity shows the level editor's open and save dialogs.
EXTRA_PACKAGES=(zenity)
source scripts/setup.sh

cmake -S . -B build
# Only what the game needs: the program with its pictures and sounds, the levels and
# their solutions, the language files and the music; the tests and benchmarks are built
# by scripts/run-tests.sh.
cmake --build build -j"$JOBS" --target sunkeep sunkeep_levels sunkeep_langs sunkeep_asset_files
exec build/game/sunkeep
