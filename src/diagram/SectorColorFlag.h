#pragma once

// How a sector is coloured; the numbers are the design's.
enum class SectorColorFlag : int {
  ordinary = 0,  // hue from its angle, saturation and brightness of its ring
  hidden = 1,  // hidden item, hidden-items aggregate, inaccessible item
  fileVault = 2,  // encrypted home folder
  collected = 3,  // in the Selected list, or inside an item that is
  unscanned = 4,  // unscanned item: occupied-space slices
  occupiedSpace = 5,  // occupied space that was not scanned: slices
  freeSpace = 6,  // free space of a volume that was not scanned: gradient
  trash = 7,  // in the Trash, or inside it
  purgeable = 8,  // the purgeable-space entry
  smallItems = 9,  // the aggregate of a folder's small items
};
