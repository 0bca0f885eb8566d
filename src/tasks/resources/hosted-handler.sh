#!/bin/bash
# The hosted handler: starts a task's script in the background and prints
# the id of the process it started.
#
#   hosted-handler.sh <script> <adm or empty> <prompt> <output>
#
# With "adm" the administrator password is the one line on standard input;
# it is checked with sudo first (exit 1 when refused) and then given to the
# sudo that runs the script as root. The script itself reads /dev/null, so a
# password left unread never reaches it. $SUDO names the sudo program.
script=$1
mode=$2
output=$4

if [[ -z $script || -z $output ]]; then
  exit 2
fi

if [[ $mode == adm ]]; then
  IFS= read -r pw || [[ -n $pw ]] || exit 1
  if ! printf '%s\n' "$pw" | "$SUDO" -S -k -p '' -- /bin/true >/dev/null 2>&1; then
    unset pw
    exit 1
  fi
  printf '%s\n' "$pw" | "$SUDO" -S -k -p '' -- /bin/bash -c 'exec </dev/null; exec /bin/bash -- "$0"' "$script" \
    >"$output" 2>&1 &
  pid=$!
  unset pw
else
  /bin/bash -- "$script" </dev/null >"$output" 2>&1 &
  pid=$!
fi
printf '%d\n' "$pid"
