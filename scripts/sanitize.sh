#!/bin/bash
# Builds the project with the sanitizers and runs the tests under them.
#
#   scripts/sanitize.sh          AddressSanitizer, UndefinedBehaviorSanitizer
#                                and LeakSanitizer over the whole suite, built
#                                in build-asan/
#   scripts/sanitize.sh --tsan   ThreadSanitizer over every core test
#                                program, all of the diagram's, the lists',
#                                the main window's and the Selected panel's
#                                tests and the other GUI tests of the
#                                preview's pool, built in build-tsan/
#
# Any sanitizer report fails the run. The build runs 3 compile jobs at once;
# CMAKE_BUILD_PARALLEL_LEVEL in the environment sets another number. Not part of CI: run it before finishing
# a change that touches threads, object lifetimes or raw buffers. The
# runtimes come with Debian's GCC (libasan8, libubsan1, libtsan2).
set -euo pipefail
cd "$(dirname "$0")/.."

# Some tests run helpers as other users (runuser, setpriv), which inherit
# the options below. A checkout other users cannot enter would leave their
# runtime unable to read suppressions kept in it, and it would abort: the
# run names a copy every user may read, in a new folder removed at the end.
SUPPRESSIONS=$(mktemp -d /tmp/trevant-sanitizers-XXXXXX)
trap 'rm -rf "$SUPPRESSIONS"' EXIT
cp scripts/sanitizers/*.supp "$SUPPRESSIONS/"
chmod 0644 "$SUPPRESSIONS"/*.supp
chmod 0755 "$SUPPRESSIONS"

MODE=address
JOBS=${CMAKE_BUILD_PARALLEL_LEVEL:-3}
if [[ ${1:-} == --tsan ]]; then
  MODE=thread
  shift
fi

# The test programs that run without a display: those declared CORE in
# their folder's trevant_add_tests (tests/<folder> builds test_<folder>;
# tests/support/tests, the tests of tests/support, builds test_support).
mapfile -t CORE_TESTS < <(sed -n 's/^trevant_add_tests(\([a-z]*\) CORE\b.*/test_\1/p' tests/*/CMakeLists.txt tests/support/tests/CMakeLists.txt)
# GUI programs whose tests hand work to threads: the program, and a gtest
# filter over the suites that do where not all of them do (the diagram
# paints in bands on threads; the lists warm up and match file types in the
# background; the main window's tree controller reads the volumes' sizes on
# a thread of its own and scans; the Selected panel's runs move, copy and
# remove on workers and through the sudo launcher; the preview's loader and
# the panels that use it).
GUI_THREAD_TESTS=(
  "test_diagram"
  "test_lists"
  "test_shell"
  "test_selected"
  "test_uikit:PreviewLoader.*"
  "test_appstyle:SimpleQuickLookPreviewView.*"
)

configure() {
  local dir=$1 flags=$2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
}

# Runs the given command inside a private session bus, without a display.
in_session() {
  QT_QPA_PLATFORM=offscreen dbus-run-session -- "$@"
}

run_address() {
  local dir=build-asan
  configure "$dir" "-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
  cmake --build "$dir" --parallel "$JOBS"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0
  export LSAN_OPTIONS=suppressions=$SUPPRESSIONS/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  cd "$dir"
  in_session ctest --parallel "$JOBS" --output-on-failure --timeout 900 "$@"
}

run_thread() {
  local dir=build-tsan
  configure "$dir" "-fsanitize=thread -fno-omit-frame-pointer"
  # Each run is "program" or "program:filter".
  local runs=()
  for target in "${CORE_TESTS[@]}"; do
    [[ -d tests/${target#test_} ]] && runs+=("$target")
  done
  for run in "${GUI_THREAD_TESTS[@]}"; do
    local target=${run%%:*}
    [[ -d tests/${target#test_} ]] && runs+=("$run")
  done
  local targets=()
  for run in "${runs[@]}"; do targets+=("${run%%:*}"); done
  cmake --build "$dir" --parallel "$JOBS" --target "${targets[@]}"
  # die_after_fork=0: QProcess (a plain fork under this sanitizer, see
  # tests/support/ThreadSanitizerVfork.h) and some tests fork the test
  # program, which has threads; the child only executes a new program or
  # exits.
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$SUPPRESSIONS/tsan.supp"
  local failed=()
  for run in "${runs[@]}"; do
    local target=${run%%:*} filter=()
    [[ $run == *:* ]] && filter=("--gtest_filter=${run#*:}")
    local program
    program=$(find "$dir/tests" -type f -name "$target" -perm -u+x | head -n1)
    echo "== $run"
    # The runtime needs the fixed memory layout that ASLR's wider ranges break.
    if ! in_session setarch "$(uname -m)" -R "$program" "${filter[@]}" "$@"; then
      failed+=("$run")
    fi
  done
  if ((${#failed[@]} > 0)); then
    echo "ThreadSanitizer runs failed: ${failed[*]}" >&2
    return 1
  fi
}

if [[ $MODE == thread ]]; then
  run_thread "$@"
else
  run_address "$@"
fi
