#!/usr/bin/env bash
# Installs what is missing, builds everything with one preset (default: release) and runs every test,
# the asset check and a headless run of the first scene; in the release build, every test once more in
# one process in a shuffled order, so that a test which leans on what another left behind fails.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${1:-release}"
tools/install-deps.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "$(nproc)"
ctest --preset "$PRESET" -j "$(nproc)"
# Under the sanitizers, the random-input player for a few minutes: any report ends the run non-zero.
if [ "$PRESET" = sanitize ]; then
  MONKEY_DATA="$(mktemp -d)"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/sanitize/app/little-builders \
    --monkey "${LB_MONKEY_SECONDS:-120}" --seed "${LB_MONKEY_SEED:-1}" --data-dir "$MONKEY_DATA"
  rm -rf "$MONKEY_DATA"
fi
# One shuffled pass is enough to show a test leaning on another's leftovers: the release build's, the
# README's test command (the sanitizer and clang builds run each test in a process of its own only).
[ "$PRESET" = release ] || exit 0
# A new order each run; LB_TEST_SEED replays one (GoogleTest takes seeds 1 to 99999).
SEED="${LB_TEST_SEED:-$(( $(date +%s%N) % 99999 + 1 ))}"
echo "Every test in one process, shuffled with seed $SEED (replay: LB_TEST_SEED=$SEED tools/test.sh $PRESET)"
(cd "build/$PRESET/tests" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  ./lb_tests --gtest_shuffle --gtest_random_seed="$SEED" --gtest_brief=1)
