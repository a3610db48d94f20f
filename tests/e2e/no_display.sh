#!/usr/bin/env bash
# The real program started with no display to open a window on: it must say why and end
# with a non-zero exit code, not run on blind.
#
#   no_display.sh GAME_DIR
set -u
GAME_DIR=$(readlink -f "$1")
WORK=$(mktemp -d /tmp/sunkeep-nodisplay.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cp "$GAME_DIR/sunkeep" "$WORK/" || { echo "no-display: no program in $GAME_DIR"; exit 1; }
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# Once with the X driver asked for by name, once with none (SDL then falls back to
# drawing off screen, which nobody would see).
for driver in x11 ""; do
  if [ -n "$driver" ]; then set_driver=(SDL_VIDEODRIVER="$driver"); else set_driver=(-u SDL_VIDEODRIVER); fi
  env -u DISPLAY -u WAYLAND_DISPLAY "${set_driver[@]}" SDL_AUDIODRIVER=dummy \
    timeout 20 "$WORK/sunkeep" >"$WORK/out.log" 2>&1
  CODE=$?
  [ "$CODE" -ne 124 ] || { echo "no-display ($driver): FAILED: still running after 20 s"; exit 1; }
  [ "$CODE" -ne 0 ] || { echo "no-display ($driver): FAILED: exit code 0"; exit 1; }
  grep -q "cannot open the window: ." "$WORK/out.log" \
    || { echo "no-display ($driver): FAILED: no reason given:"; cat "$WORK/out.log"; exit 1; }
  echo "no-display (${driver:-no driver named}): exit code $CODE, $(grep 'cannot open the window' "$WORK/out.log")"
done
