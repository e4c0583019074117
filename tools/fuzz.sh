#!/usr/bin/env bash
# Builds the save-file reader's fuzz target with clang (libFuzzer) and runs it for SECONDS (default 60)
# on a copy of the seed corpus, so new inputs stay out of the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TO_RUN="${1:-60}"
tools/install-deps.sh
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DLB_FUZZ=ON -DLB_BUILD_TESTS=OFF -DLB_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz --target save_reader_fuzz -j "$(nproc)"
rm -rf build/fuzz/corpus && mkdir -p build/fuzz/corpus && cp fuzz/corpus/* build/fuzz/corpus/
build/fuzz/fuzz/save_reader_fuzz -max_total_time="$SECONDS_TO_RUN" -max_len=8192 -rss_limit_mb=1024 build/fuzz/corpus
