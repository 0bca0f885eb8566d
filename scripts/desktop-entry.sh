#!/bin/bash
# Prints the desktop entry of a build: the template with @BINARY@ and @ICON@
# filled with the program's and the icon's paths, whatever characters they
# hold (a checkout may lie in a folder named with "|", "&", quotes, "$" or
# "%"). The program's path goes into the entry's quoted Exec argument, the
# icon's into a plain value, each escaped as the desktop entry
# specification asks.
#
#   scripts/desktop-entry.sh <template> <program> <icon> > <entry>
set -euo pipefail
if [[ $# -ne 3 ]]; then
  echo "usage: $0 <template> <program> <icon>" >&2
  exit 2
fi
template=$1 program=$2 icon=$3
for path in "$program" "$icon"; do
  if [[ $path == *$'\n'* || $path == *$'\r'* ]]; then
    echo "$0: a desktop entry cannot name a path with a line break: $path" >&2
    exit 1
  fi
done
backslash='\'
# A value's own escape: a backslash is written twice.
value=${icon//"$backslash"/"$backslash$backslash"}
# Inside a quoted Exec argument, backslash, quote, backquote and dollar take
# a backslash before them, which the value's escape then doubles; "%" is
# written twice.
word=${program//"$backslash"/"$backslash$backslash$backslash$backslash"}
word=${word//'"'/'\\"'}
word=${word//'`'/'\\`'}
word=${word//'$'/'\\$'}
word=${word//'%'/'%%'}
entry=$(<"$template")
# Quoted replacements: bash takes "&" in an unquoted one as the match.
entry=${entry//@BINARY@/"$word"}
entry=${entry//@ICON@/"$value"}
printf '%s\n' "$entry"
