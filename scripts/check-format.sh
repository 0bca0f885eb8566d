#!/bin/bash
# Checks that the C++ sources (src/, tests/, bench/) follow .clang-format:
# runs `clang-format --dry-run --Werror` over them, which prints each place
# that differs, and fails when one does. With file arguments, checks those
# files only.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "missing: clang-format (scripts/install-deps.sh installs it)" >&2; exit 1; }
if (($# > 0)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --style=file --dry-run --Werror
