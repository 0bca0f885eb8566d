#!/bin/bash
# Makes docs/main-window.png: the main window after it scanned a folder
# (/usr unless another is given), drawn under a virtual X server with a
# window manager.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-/usr}
scripts/install-deps.sh
if ! command -v import >/dev/null || ! command -v openbox >/dev/null || ! command -v xdotool >/dev/null ||
   ! command -v xprop >/dev/null; then
  SUDO=(); [[ $(id -u) -eq 0 ]] || SUDO=(sudo)
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends imagemagick openbox \
    xdotool x11-utils
fi
scripts/build.sh
mkdir -p docs
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
# A settings folder of its own, so the picture does not depend on the user's.
# The window runs under a window manager (openbox), as on a desktop: there a
# press that reaches the window's background moves the window, which a bare
# X server never shows. After the scan the script drags across the diagram
# and fails when that moved the window.
XDG_CONFIG_HOME="$settings" dbus-run-session -- xvfb-run -a -s "-screen 0 1340x880x24" bash -c '
  set -euo pipefail
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  build/src/shell/trevant "pathToScan:$1" &
  app=$!
  xdotool search --sync --onlyvisible --pid "$app" >/dev/null
  sleep "${2:-15}"
  # The application shows small windows of its own too (the hover panel):
  # the main window is its largest.
  window=$(for id in $(xdotool search --onlyvisible --pid "$app"); do
      eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
      echo "$((WIDTH * HEIGHT)) $id"
    done | sort -rn | head -1 | cut -d" " -f2)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  before="$X,$Y"
  # The middle of the diagram: right of the sidebar (312 px), left of the
  # side panel (317 px), below the title row (44 px), above the bar (56 px).
  x=$((X + 312 + (WIDTH - 312 - 317) / 2))
  y=$((Y + 44 + (HEIGHT - 44 - 56) / 2))
  xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 3)) $((y + 2)) mousemove $((x + 6)) $((y + 4)) mouseup 1
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  status=0
  if [[ "$X,$Y" != "$before" ]]; then
    echo "A drag on the diagram moved the window from $before to $X,$Y." >&2
    status=1
  fi
  xdotool mousemove 0 0
  sleep 1
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/main-window.png
  kill "$app" "$wm"
  wait "$app" || true
  exit "$status"
' screenshot "$folder" "${SCREENSHOT_DELAY:-15}"
echo "docs/main-window.png"
