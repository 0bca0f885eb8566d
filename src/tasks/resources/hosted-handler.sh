#!/bin/bash
# The hosted handler: starts a task's script in the background, with the
# user's own rights, and prints the id of the process it started.
#
#   hosted-handler <script> <adm or empty> <prompt> <output>
#
# bash is given this text itself (bash -c), never a file to read. It never
# runs anything as root: the application starts sudo itself for an
# administrator run, so no process of the user but the application holds
# the password, root's text or the root shell loop's channel. Called with
# "adm", it refuses.
script=$1
mode=$2
output=$4

if (( $# < 4 )) || [[ -z $output || -z $script || -n $mode ]]; then
  exit 2
fi

/bin/bash -- "$script" </dev/null >"$output" 2>&1 &
pid=$!
printf '%d\n' "$pid"
