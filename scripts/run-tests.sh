#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test,
# then builds again with AddressSanitizer and UBSan and runs every test once more, then
# runs every fuzz target on its regression inputs and for 20 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
EXTRA_PACKAGES=()
source scripts/setup.sh

echo "== Build (warnings are errors)"
cmake -S . -B build -DSUNKEEP_WERROR=ON -DSUNKEEP_BENCH=ON
cmake --build build -j"$JOBS"
echo "== Tests"
ctest --test-dir build --output-on-failure --no-tests=error -j"$JOBS"

echo "== Build with sanitizers"
# Warnings were held to errors above; with the sanitizers GCC warns falsely, so this build
# only reports them. Its known false maybe-uninitialized warning, on the std::function
# members of the standard library's regex automaton (some 300 lines for the tests that use
# std::regex), is silenced here only, where it drowns every other line.
cmake -S . -B build-asan -DSUNKEEP_SANITIZE=ON -DSUNKEEP_BENCH=OFF -DSUNKEEP_WERROR=OFF \
  -DCMAKE_CXX_FLAGS=-Wno-maybe-uninitialized
cmake --build build-asan -j"$JOBS"
echo "== Tests with sanitizers"
# Pictures and sounds are loaded once and held for the whole run, never freed, so leak
# reports at exit are expected; every other memory fault still stops the test.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$JOBS"
echo "== Fuzz targets"
bash scripts/run-fuzz.sh
echo "== All tests passed"
