#!/bin/bash
# Installs the Debian packages the build, the tests and the application need.
# Only what is missing is installed, so a second run costs a few dpkg queries.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libqt6dbus6 libqt6svg6 qt6-svg-dev
  libgl-dev libxkbcommon-dev libxcb1-dev
  libgtest-dev libgmock-dev
  libssl-dev libzip-dev e2fsprogs
  fuse3 fusefat exfat-fuse dosfstools exfatprogs
  dbus dbus-x11 xvfb xauth
  fonts-inter fonts-noto-color-emoji fonts-lohit-deva fonts-tlwg-loma-otf
  python3 python3-fonttools sudo util-linux locales
  xdg-utils libglib2.0-bin shared-mime-info adwaita-icon-theme
  coreutils findutils trash-cli acl
  desktop-file-utils
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
else
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
