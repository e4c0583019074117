#!/usr/bin/env bash
# Builds the save-file reader's fuzz target (libFuzzer) in the clang build, whose engine it links
# against, and runs it for SECONDS (default 60) on a copy of the seed corpus, so new inputs stay out of
# the repository. Inputs may be up to 1 MB long (long lists, long texts).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TO_RUN="${1:-60}"
tools/install-deps.sh
cmake --preset clang >/dev/null
cmake --build --preset clang --target save_reader_fuzz -j "$(nproc)"
CORPUS=build/clang/fuzz/corpus
rm -rf "$CORPUS" && mkdir -p "$CORPUS" && cp fuzz/corpus/* "$CORPUS"/
build/clang/fuzz/save_reader_fuzz -max_total_time="$SECONDS_TO_RUN" -max_len=1048576 -rss_limit_mb=2048 "$CORPUS"
