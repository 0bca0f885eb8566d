#!/bin/bash
# Makes docs/main-window.png: the main window after it scanned a folder
# (/usr unless another is given), drawn under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-/usr}
scripts/install-deps.sh
if ! command -v import >/dev/null; then
  SUDO=(); [[ $(id -u) -eq 0 ]] || SUDO=(sudo)
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends imagemagick
fi
scripts/build.sh
mkdir -p docs
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
# A settings folder of its own, so the picture does not depend on the user's.
XDG_CONFIG_HOME="$settings" dbus-run-session -- xvfb-run -a -s "-screen 0 1340x880x24" bash -c '
  build/src/shell/trevant "pathToScan:$1" &
  app=$!
  sleep "${2:-15}"
  import -window root -crop 1100x720+120+80 +repage docs/main-window.png
  kill "$app"
  wait "$app" || true
' screenshot "$folder" "${SCREENSHOT_DELAY:-15}"
echo "docs/main-window.png"
