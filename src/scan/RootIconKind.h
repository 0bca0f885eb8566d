#pragma once

// What the icon of a root shows (a sidebar entry or a scanned folder). The
// model answers the kind; the sidebar turns it into pixels.
enum class RootIconKind {
  none,  // nothing to show: an entry without a path
  // A volume, by the kind of device it sits on.
  networkDisk,
  diskImage,
  externalDisk,
  opticalDisk,
  hardDisk,
  folder,  // a folder, in the desktop's folder icon
  desktopIconOfPath  // whatever the desktop shows for the path
};
