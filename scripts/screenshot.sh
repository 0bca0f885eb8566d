#!/bin/bash
# Makes the pictures in docs/, each drawn under a virtual X server with a
# window manager:
#   main-window.png      the main window after it scanned a folder (/usr
#                        unless another is given);
#   overview.png         the side panel's overview of an entry not scanned;
#   results-outline.png  a small generated tree after its scan, the folder
#                        browser shown;
#   results-biggest.png  the same with the biggest-files list (Ctrl+2);
#   results-preview.png  the biggest-files list with a file selected and the
#                        preview beside it;
#   selected-panel.png   three files of that list ticked: the diagram marks
#                        them, the panel's footer adds them up.
# Every picture is of the window at its default size.
set -euo pipefail
cd "$(dirname "$0")/.."

# Writes a few dozen files of mixed sizes under $1, in folders a person
# might have, so the pictures show readable names and a varied diagram.
make_tree() {
  local tree=$1 entry path kib
  local entries=(
    Videos/holiday-2025.mp4:18000 Videos/birthday.mkv:9000 Videos/clips/skate.mp4:4000 Videos/clips/drone.mov:6000
    Photos/2025/beach-001.jpg:3000 Photos/2025/beach-002.jpg:2500 Photos/2025/sunset.png:5000
    Photos/2024/family.jpg:1800 Photos/2024/garden.heic:1200 Photos/raw/IMG_4101.dng:12000
    Photos/raw/IMG_4102.dng:11000 Music/albums/night-drive/01-intro.flac:7000
    Music/albums/night-drive/02-city.flac:8000 Music/albums/night-drive/03-rain.flac:6000
    Music/podcasts/episode-12.mp3:3000 Music/podcasts/episode-13.mp3:3500 Projects/website/index.html:12
    Projects/website/style.css:6 Projects/website/logo.svg:20 Projects/website/bundle.js:900
    Projects/game/assets/textures.pak:14000 Projects/game/assets/sounds.pak:7000 Projects/game/build/game.bin:5000
    Projects/game/src/main.cpp:30 Projects/game/src/render.cpp:45 Documents/taxes-2025.pdf:700
    Documents/thesis.pdf:2200 Documents/notes.txt:4 Documents/budget.ods:90 Documents/letters/landlord.odt:40
    Archives/backup-march.tar.gz:16000 Archives/old-laptop.zip:10000 Archives/mail-export.mbox:4000
    Downloads/installer.iso:20000 Downloads/manual.pdf:1500 Downloads/wallpaper.jpg:2000
  )
  for entry in "${entries[@]}"; do
    path=$tree/${entry%%:*}
    kib=${entry##*:}
    mkdir -p "$(dirname "$path")"
    # Real data: a file of holes would take no room on the disk.
    head -c "$((kib * 1024))" /dev/urandom >"$path"
  done
}

if [[ "${1:-}" == --inside ]]; then
  # Runs under the virtual X server: $2 the folder for the main window, $3
  # the generated tree, $4 the seconds the folder's scan takes at most.
  folder=$2 tree=$3 delay=$4
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  app=
  # Starts the application with fresh settings and the given arguments and
  # waits for its window; sets window, X, Y, WIDTH and HEIGHT.
  launch() {
    XDG_CONFIG_HOME=$(mktemp -d -p "$settings") build/src/shell/trevant "$@" &
    app=$!
    xdotool search --sync --onlyvisible --pid "$app" >/dev/null
    sleep "$settle"
    # The application shows small windows of its own too (the hover panel):
    # the main window is its largest.
    window=$(for id in $(xdotool search --onlyvisible --pid "$app"); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
        echo "$((WIDTH * HEIGHT)) $id"
      done | sort -rn | head -1 | cut -d" " -f2)
    eval "$(xdotool getwindowgeometry --shell "$window")"
  }
  shoot() {
    xdotool mousemove 0 0
    sleep 1
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "docs/$1"
    echo "docs/$1"
  }
  quit() {
    kill "$app"
    wait "$app" || true
  }
  status=0

  # The main window after a scan. Under a window manager a press that
  # reaches the window's background moves the window, which a bare X server
  # never shows: the script drags across the diagram and fails when that
  # moved the window.
  settle=$delay launch "pathToScan:$folder"
  before="$X,$Y"
  # The middle of the diagram: right of the sidebar (312 px), left of the
  # side panel (about 540 px at the default size), below the title row
  # (44 px), above the bar (56 px).
  x=$((X + 312 + (WIDTH - 312 - 540) / 2))
  y=$((Y + 44 + (HEIGHT - 44 - 56) / 2))
  xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 3)) $((y + 2)) mousemove $((x + 6)) $((y + 4)) mouseup 1
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  if [[ "$X,$Y" != "$before" ]]; then
    echo "A drag on the diagram moved the window from $before to $X,$Y." >&2
    status=1
  fi
  shoot main-window.png
  quit

  # At launch the sidebar's first entry is selected and not scanned yet.
  settle=3 launch
  shoot overview.png
  quit

  # The generated tree, at the default size: the arrow hint shows beside
  # the browser's first column.
  settle=4 launch "pathToScan:$tree"
  shoot results-outline.png
  xdotool windowactivate --sync "$window" key ctrl+2
  sleep 1
  shoot results-biggest.png
  # A row of the list (the rows start below the side panel's header, about
  # 150 px from the window's top; names start 100 px into the panel): a
  # click selects it and the preview opens beside the list.
  xdotool mousemove $((X + WIDTH - 540 + 100)) $((Y + 300)) click 1
  sleep 1
  shoot results-preview.png
  # The tick boxes of the first three rows (15 px into the panel; the rows
  # are 43 px apart from 161 px below the window's top): the diagram marks
  # them and the panel's footer adds up their size and count.
  for row in 0 1 2; do
    xdotool mousemove $((X + WIDTH - 540 + 15)) $((Y + 161 + 43 * row)) click 1
    sleep 0.3
  done
  shoot selected-panel.png
  quit

  kill "$wm"
  exit "$status"
fi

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
# Settings folders of their own, so the pictures do not depend on the
# user's, and the generated tree.
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
tree=$settings/Sample
make_tree "$tree"
settings=$settings dbus-run-session -- xvfb-run -a -s "-screen 0 1340x880x24" \
  "$0" --inside "$folder" "$tree" "${SCREENSHOT_DELAY:-15}"
