#!/bin/bash
# Makes the gallery's pictures in docs/gallery/: the panels that nothing in
# the application opens, each driven by a scripted owner through its states
# and drawn under a virtual X server with a window manager:
#   disk-usage-idle.png      the disk-usage panel before its analysis;
#   disk-usage-scanning.png  while it runs, two categories in;
#   disk-usage-ready.png     when all four have reported;
#   disk-usage-detail.png    with the junk-files page slid in.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" == --inside ]]; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  status=0
  build/tests/gallery/trevant_gallery docs/gallery || status=$?
  kill "$wm" 2>/dev/null || true
  exit "$status"
fi

scripts/install-deps.sh
if ! command -v openbox >/dev/null || ! command -v xprop >/dev/null; then
  SUDO=(); [[ $(id -u) -eq 0 ]] || SUDO=(sudo)
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends openbox x11-utils
fi
scripts/build.sh
mkdir -p docs/gallery
# Settings of its own, so the pictures do not depend on the user's.
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
XDG_CONFIG_HOME=$settings dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside
