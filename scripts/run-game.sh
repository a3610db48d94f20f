#!/usr/bin/env bash
# Installs what is missing, builds Sunkeep in build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# zenity shows the level editor's open and save dialogs.
EXTRA_PACKAGES=(zenity)
source scripts/setup.sh

cmake -S . -B build
cmake --build build -j"$JOBS"
exec build/game/sunkeep
