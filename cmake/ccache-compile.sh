#!/bin/bash
# The compiler launcher when the build compiles through ccache: runs the
# command it is given (ccache, the compiler and its arguments) with the ccache
# settings this build relies on, whatever the machine's ccache configuration
# says.
#   - sloppiness pch_defines,time_macros: without them ccache caches nothing
#     that includes a precompiled header, since it cannot see the macros the
#     header defines nor whether it uses __TIME__ (none of ours uses a date or
#     time macro).
#   - ignore_options=-Werror: warnings as errors change no object, so a build
#     with TREVANT_WERROR on and one with it off share their cached objects,
#     and going from one setting to the other reuses what the first compiled.
# ccache keeps a compile's warnings with its object and prints them again on
# a hit. A compile with -Werror that brings back warnings a compile without
# it had left fails here, as the compiler itself would have failed.
set -uo pipefail

export CCACHE_SLOPPINESS="pch_defines,time_macros${CCACHE_SLOPPINESS:+,$CCACHE_SLOPPINESS}"
export CCACHE_IGNOREOPTIONS="-Werror${CCACHE_IGNOREOPTIONS:+ $CCACHE_IGNOREOPTIONS}"

warnings_are_errors=false
object=
previous=
for argument in "$@"; do
  [[ $argument == -Werror ]] && warnings_are_errors=true
  [[ $previous == -o ]] && object=$argument
  previous=$argument
done
# A precompiled header's compile would find its own earlier output beside
# the header it includes and take it in, so that its result would depend on
# that file and never match the cache again: it goes first, as in a new
# build folder.
[[ $object == *.gch ]] && rm -f -- "$object"
$warnings_are_errors || exec "$@"

output=$("$@" 2>&1)
status=$?
[[ -n $output ]] && printf '%s\n' "$output" >&2
if ((status == 0)) && grep -q ': warning: ' <<<"$output"; then
  echo "${object:-the object}: warnings are errors in this build (TREVANT_WERROR); these came from ccache," \
    "kept by a build that let them pass" >&2
  [[ -n $object ]] && rm -f -- "$object"
  exit 1
fi
exit "$status"
