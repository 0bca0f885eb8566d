#!/bin/bash
# Times a clean build of the whole tree (application, tests, benchmarks), or
# of the targets named, in a temporary folder without ccache and prints one
# line:
#   cpu_seconds=<user+system of every compiler and linker> wall_seconds=<elapsed> jobs=<N>
# Usage: scripts/build-time.sh [JOBS [TARGET...]]   (default: the number of
# cores, everything; `scripts/build-time.sh 8 trevant` is what ./run builds)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
shift $(($# > 0 ? 1 : 0))
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
CCACHE_DISABLE=1 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTREVANT_CCACHE=OFF -DCMAKE_CXX_COMPILER_LAUNCHER= >/dev/null
# The children's resource usage counts every process the build waited for,
# compilers and linkers included.
CCACHE_DISABLE=1 python3 - "$build" "$jobs" "$@" <<'PY'
import resource, subprocess, sys, time
build, jobs, targets = sys.argv[1], sys.argv[2], sys.argv[3:]
start = time.monotonic()
subprocess.run(["cmake", "--build", build, "--parallel", jobs] + (["--target"] + targets if targets else []),
               check=True, stdout=subprocess.DEVNULL)
wall = time.monotonic() - start
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"cpu_seconds={usage.ru_utime + usage.ru_stime:.0f} wall_seconds={wall:.0f} jobs={jobs}")
PY
