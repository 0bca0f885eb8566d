#!/bin/bash
# Configures and builds the project in build/ with Ninja and ccache.
# TREVANT_WERROR=ON in the environment builds with warnings as errors (CI
# does); without it they stay warnings.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
werror=${TREVANT_WERROR:-OFF}
if [[ ! -f "$BUILD_DIR/build.ninja" ]]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVANT_WERROR="$werror"
elif ! grep -qx "TREVANT_WERROR:BOOL=$werror" "$BUILD_DIR/CMakeCache.txt"; then
  cmake -S . -B "$BUILD_DIR" -DTREVANT_WERROR="$werror" >/dev/null
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
