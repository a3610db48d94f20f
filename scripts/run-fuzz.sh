#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (ASan and UBSan) and runs each one on
# its regression inputs, then for a bounded time on its corpus, all targets at once.
#
#   scripts/run-fuzz.sh                 every target, 20 seconds each
#   FUZZ_SECONDS=1800 scripts/run-fuzz.sh level route
#
# New inputs found on the way are kept in build-fuzz/work/TARGET (never in the tree); an
# input that breaks a reader is saved in build-fuzz/found/TARGET/ and the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${FUZZ_SECONDS:-20}"
JOBS="${SUNKEEP_JOBS:-$(nproc)}"
ALL=(level solution png ogg language settings level_source route)
TARGETS=("$@")
((${#TARGETS[@]})) || TARGETS=("${ALL[@]}")

# clang and its libFuzzer runtime (scripts/setup.sh installs both).
probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if ! command -v clang++ >/dev/null ||
   ! echo "$probe" | clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
  echo "== Fuzzing skipped: clang++ with libFuzzer is not installed"
  exit 0
fi

echo "== Build the fuzz targets (clang, ASan, UBSan)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DSUNKEEP_FUZZ=ON -DSUNKEEP_BENCH=OFF \
  -DSUNKEEP_WERROR=OFF >/dev/null
cmake --build build-fuzz -j"$JOBS" --target "${TARGETS[@]/#/fuzz_}"

# Leaks are not faults here (pictures and sounds are held for the whole run); one input
# may take a few seconds (a route plays up to 4000 frames a line); no single allocation
# may be larger than any input of this size could need.
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
FLAGS=(-timeout=30 -rss_limit_mb=2048)
max_len() {
  case "$1" in
    level) echo 40000 ;;    # the largest level file is 34298 bytes
    ogg|language) echo 16384 ;;
    *) echo 4096 ;;
  esac
}
# The largest single allocation allowed: a decoded picture or sound may grow to what its
# compressed bytes can hold; every other reader keeps to a few times its input.
malloc_limit() {
  case "$1" in
    png|ogg) echo 512 ;;
    *) echo 64 ;;
  esac
}

echo "== Regression inputs"
for t in "${TARGETS[@]}"; do
  shopt -s nullglob
  inputs=(fuzz/regressions/"$t"/*)
  shopt -u nullglob
  ((${#inputs[@]})) || continue
  if ! build-fuzz/fuzz/fuzz_"$t" "${FLAGS[@]}" -malloc_limit_mb="$(malloc_limit "$t")" \
    "${inputs[@]}" >build-fuzz/"$t"-regressions.log 2>&1; then
    cat build-fuzz/"$t"-regressions.log
    echo "fuzz_$t fails on a regression input" >&2
    exit 1
  fi
  echo "fuzz_$t: ${#inputs[@]} regression inputs pass"
done

echo "== Fuzz each target for ${SECONDS_EACH} s"
pids=()
for t in "${TARGETS[@]}"; do
  mkdir -p build-fuzz/work/"$t" build-fuzz/found/"$t"
  build-fuzz/fuzz/fuzz_"$t" "${FLAGS[@]}" -malloc_limit_mb="$(malloc_limit "$t")" \
    -max_len="$(max_len "$t")" \
    -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/found/"$t"/ \
    build-fuzz/work/"$t" fuzz/corpus/"$t" fuzz/regressions/"$t" >build-fuzz/"$t".log 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!TARGETS[@]}"; do
  t="${TARGETS[$i]}"
  if wait "${pids[$i]}"; then
    echo "fuzz_$t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' build-fuzz/"$t".log |
      grep -o '[0-9]*$') inputs, no fault"
  else
    tail -40 build-fuzz/"$t".log
    echo "fuzz_$t found a fault: the input is in build-fuzz/found/$t/" >&2
    failed=1
  fi
done
exit "$failed"
