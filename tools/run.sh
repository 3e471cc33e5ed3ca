#!/usr/bin/env bash
# Installs what is missing, builds the runner `skyrove` (normal build in build/run) and runs it;
# arguments go to skyrove.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/run -j "$(nproc)" --target skyrove
export SKYROVE_RES="${SKYROVE_RES:-$PWD/res}"
exec build/run/host/skyrove "$@"
