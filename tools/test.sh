#!/usr/bin/env bash
# Installs what is missing, builds everything with one preset (default: release) and runs every test,
# the asset check and a headless run of the first scene.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${1:-release}"
tools/install-deps.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "$(nproc)"
ctest --preset "$PRESET" -j "$(nproc)"
