#!/bin/bash
# The hosted handler: starts a task's script in the background and prints
# the id of the process it started.
#
#   hosted-handler <script> <adm or empty> <prompt> <output>
#
# bash is given this text itself (bash -c), never a file to read.
#
# Without "adm", <script> is the path of the user's own script, run as the
# user. With "adm" it is the script's text, and the administrator password
# is the one line on standard input; the password is checked with sudo first
# (exit 1 when refused) and then given to the sudo that runs the text as
# root. $SUDO names the sudo program.
#
# Root gets the text as its bash -c argument, from memory: it never reads a
# file, which any process of the user could rewrite while the password is
# asked. It runs it with a clean environment (LC_ALL=C, a PATH of root's own
# folders), so nothing of the user's can change what it does.
#
# With TREVANT_ROOT_CHANNEL set, the application's channel to the root shell
# loop sits at descriptors 3 (its tasks) and 4 (its answers): once the
# password is known to be right the handler says "authorized" and waits for
# the end of its input, by which time the application has sent the password
# down the channel; root's sudo reads it there, and the script then reads the
# channel as its standard input and answers on its standard output.
# Otherwise the script reads /dev/null, so a password left unread never
# reaches it.
script=$1
mode=$2
output=$4

if (( $# < 4 )) || [[ -z $output || ($mode != adm && -z $script) ]]; then
  exit 2
fi

readonly root_environment=(/usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C HOME=/root)
readonly root_name=trevant-root-task

if [[ $mode == adm ]]; then
  IFS= read -r pw || [[ -n $pw ]] || exit 1
  if ! printf '%s\n' "$pw" | "$SUDO" -S -k -p '' -- /bin/true >/dev/null 2>&1; then
    unset pw
    exit 1
  fi
  if [[ -n $TREVANT_ROOT_CHANNEL ]]; then
    unset pw
    printf 'authorized\n'
    IFS= read -r _
    # --norc: a bash whose input is a socket would otherwise read root's
    # ~/.bashrc, as if started by a remote shell daemon.
    "$SUDO" -S -k -p '' -- "${root_environment[@]}" /bin/bash --norc -c "$script" "$root_name" \
      <&3 >&4 2>"$output" 3<&- 4>&- &
    pid=$!
    exec 3<&- 4>&-
  else
    printf '%s\n' "$pw" | "$SUDO" -S -k -p '' -- "${root_environment[@]}" /bin/bash --norc -c \
      $'exec </dev/null\n'"$script" "$root_name" >"$output" 2>&1 &
    pid=$!
    unset pw
  fi
else
  /bin/bash -- "$script" </dev/null >"$output" 2>&1 &
  pid=$!
fi
printf '%d\n' "$pid"
