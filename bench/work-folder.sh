# Sourced by the benchmark wrappers: a temporary folder for the run, and the
# benchmark program run so that a signal to the wrapper ends it at once.
#
#   bench_work_folder PARENT NAME   makes the new folder PARENT/trevant-bench-NAME-XXXXXX,
#                                   names it in $work and removes it when the wrapper ends
#   bench_run COMMAND...            runs COMMAND and answers its status; a SIGINT, SIGTERM
#                                   or SIGHUP to the wrapper ends COMMAND with all it
#                                   started, and the wrapper with 128 + the signal's number
#   bench_run_attached COMMAND...   the same for a COMMAND that reads the terminal (a
#                                   password, a line on standard input): it stays in the
#                                   terminal's process group with the wrapper's standard
#                                   input, and a signal ends COMMAND itself

bench_work_folder() {
  work=$(mktemp -d "$1/trevant-bench-$2-XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

# The command runs in the background, in a process group of its own (job
# control on while it starts), since bash runs no trap while it waits for a
# command in the foreground; `wait` returns as soon as a trapped signal comes.
bench_run() {
  set -m
  "$@" &
  bench_running=$!
  set +m
  trap 'bench_stop 2' INT
  trap 'bench_stop 15' TERM
  trap 'bench_stop 1' HUP
  wait "$bench_running"
}

# Ends the command's group with SIGTERM whichever signal came: a program
# started with SIGINT ignored would outlive a SIGINT.
bench_stop() {
  trap - INT TERM HUP
  kill -TERM -- -"$bench_running" 2>/dev/null || true
  wait "$bench_running" 2>/dev/null || true
  exit $((128 + $1))
}

# Without job control a command started in the background would read
# /dev/null, and in a group of its own it could not read the terminal: it
# keeps both, and a trapped signal is passed on to it.
bench_run_attached() {
  "$@" <&0 &
  bench_running=$!
  trap 'bench_stop_attached 2' INT
  trap 'bench_stop_attached 15' TERM
  trap 'bench_stop_attached 1' HUP
  wait "$bench_running"
}

bench_stop_attached() {
  trap - INT TERM HUP
  kill -TERM "$bench_running" 2>/dev/null || true
  wait "$bench_running" 2>/dev/null || true
  exit $((128 + $1))
}
