#!/usr/bin/env bash
# Configures and builds TALVEX in build/ (or $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
# ccache, when the machine has it, keeps rebuilds short; the build does not need it.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DTALVEX_BUILD_BENCH=${TALVEX_BUILD_BENCH:-OFF} \
    "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
