#!/usr/bin/env bash
# The path a new user takes, on the real program: a fresh copy of the runnable folder,
# a virtual X display, keys and mouse moves from xdotool, a screenshot at every step,
# each checked for what only that screen shows. Exits 0 when every step was seen and
# the program ended with exit code 0.
#
#   run_e2e.sh E2E_CHECK GAME_DIR
#
# E2E_WRAP, when set, is put in front of the program (for instance
# E2E_WRAP="/usr/bin/time -v -o mem.txt" to measure its peak memory).
set -u
CHECK=$(readlink -f "$1")
GAME_DIR=$(readlink -f "$2")

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is not installed"; exit 1; }
done

# In a sanitizer build the leak report at exit would turn the system libraries' own
# leftovers (X11, GL) into failed exit codes; the unit tests check our leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

WORK=$(mktemp -d /tmp/sunkeep-e2e.XXXXXX)
GAME_PID=
XVFB_PID=
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  if [ "${KEEP:-0}" = 1 ]; then echo "e2e: kept $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT
fail() {
  echo "e2e: FAILED: $*"
  [ -f "$WORK/game.log" ] && sed 's/^/e2e: game: /' "$WORK/game.log" | tail -20
  exit 1
}

# A fresh runnable folder: no settings, no progress.
mkdir -p "$WORK/game"
cp -r "$GAME_DIR/sunkeep" "$GAME_DIR/Levels" "$GAME_DIR/Langs" "$GAME_DIR/Music" "$WORK/game/" \
  || fail "the runnable folder $GAME_DIR is incomplete"
rm -f "$WORK/game/prefs.ini" "$WORK/game/Country.ini" "$WORK/game/Played.Bin"
# What an earlier copy killed between a write and its rename left behind, an hour ago.
mkdir -p "$WORK/game/PlayerLevels"
for leftover in Played.Bin.tmp-Ab12Cd PlayerLevels/castle.tmp-Ef34Gh; do
  echo x >"$WORK/game/$leftover"
  touch -d '1 hour ago' "$WORK/game/$leftover"
done
"$CHECK" level "$WORK/game" || fail "could not make a first level"

# A display of the game's own size, so full screen is the picture pixel for pixel. The
# server picks a free display number itself and writes it to fd 3 once it listens, so
# two runs at once (another build's tests) never share a display.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$(tr -d '[:space:]' <"$WORK/display")"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

cd "$WORK/game"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ${E2E_WRAP:-} ./sunkeep >"$WORK/game.log" 2>&1 &
GAME_PID=$!

STEP=0
shot() {
  STEP=$((STEP + 1))
  SHOT="$WORK/$(printf %02d $STEP)-$1.png"
  import -window root -depth 8 "$SHOT" 2>/dev/null
}
# Waits until the screen shows NAME (up to SECONDS seconds).
expect_screen() {
  local name=$1 seconds=${2:-10} deadline=$((SECONDS + ${2:-10}))
  while :; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the $name screen"
    shot "$name"
    if "$CHECK" screen "$name" "$SHOT" "$WORK/game" >"$WORK/check.log" 2>&1; then
      echo "e2e: $(cat "$WORK/check.log")"
      return 0
    fi
    [ "$SECONDS" -ge "$deadline" ] && { cat "$WORK/check.log"; fail "no $name screen within $seconds s (last: $SHOT)"; }
    sleep 0.3
  done
}
focus() {
  local wid
  wid=$(timeout 2 xdotool search --name Sunkeep 2>/dev/null | head -1)
  [ -n "$wid" ] && timeout 2 xdotool windowfocus "$wid" 2>/dev/null
}
key() { focus; xdotool key --delay 80 "$@"; sleep 0.3; }
hold() { focus; xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.2; }

expect_screen language 20
key Return                         # English: the cursor starts on the first flag
expect_screen title 40             # refresh measurement, splash and loading bar first
key Down                           # Instructions
key Return
expect_screen help 10
key space                          # the second page
expect_screen help-text 5
key Escape
expect_screen title 10
key Down Down Down                 # Options
key Return
expect_screen options 10
key Escape
expect_screen title 10
key Up Up Up Up                    # back to Start Game
key Return
expect_screen select 10
xdotool mousemove 50 80            # over the button of level 1
sleep 0.3
key Return
expect_screen caption 10
key Return
expect_screen play 10
hold Right 1.0
key space
hold Left 0.6
expect_screen play 5
key F2
expect_screen pause 5
key F2
expect_screen play 5
key F3                             # the level overview, and back
expect_screen overview 5
key Escape
expect_screen play 5
key Escape
expect_screen quit-play 5
key y
expect_screen title 10
key Escape
expect_screen quit-title 5
key y

for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end after the quit box"
wait "$GAME_PID"
CODE=$?
GAME_PID=
[ "$CODE" -eq 0 ] || fail "the game ended with exit code $CODE"
[ "$(od -An -tu1 "$WORK/game/Country.ini" | tr -d ' ')" = 1 ] || fail "Country.ini does not hold English"
for leftover in Played.Bin.tmp-Ab12Cd PlayerLevels/castle.tmp-Ef34Gh; do
  [ ! -e "$WORK/game/$leftover" ] || fail "the leftover $leftover was not removed at start-up"
done
echo "e2e: every screen seen, exit code 0"
