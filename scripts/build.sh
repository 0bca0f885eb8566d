#!/bin/bash
# Configures and builds the project in build/ (or BUILD_DIR) with Ninja and
# ccache. TREVANT_WERROR=ON in the environment builds with warnings as errors;
# without it they stay warnings. Changing the setting of a build folder
# reconfigures it and compiles every file again (through ccache, which hands
# back the objects of the other setting: cmake/ccache-compile.sh), so CI
# keeps its build with warnings as errors in a folder of its own
# (build-werror/).
# CMAKE_BUILD_PARALLEL_LEVEL sets how many jobs run at once (default: one per
# core). Targets given as arguments are built with what they need, and
# nothing else (./run builds `trevant`); without any, everything is built.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
werror=${TREVANT_WERROR:-OFF}
if [[ ! -f "$BUILD_DIR/build.ninja" ]]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVANT_WERROR="$werror"
elif ! grep -qx "TREVANT_WERROR:BOOL=$werror" "$BUILD_DIR/CMakeCache.txt"; then
  cmake -S . -B "$BUILD_DIR" -DTREVANT_WERROR="$werror" >/dev/null
fi
targets=()
(($# == 0)) || targets=(--target "$@")
cmake --build "$BUILD_DIR" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
