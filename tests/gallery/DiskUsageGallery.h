#pragma once

class GalleryShooter;

// The disk-usage panel in a window of its own, driven by its scripted owner
// through its four states: idle, scanning (two categories in), ready, and a
// detail page. Saves disk-usage-idle.png, -scanning.png, -ready.png and
// -detail.png; false when one could not be written.
namespace DiskUsageGallery {

bool shoot(const GalleryShooter& shooter);

}  // namespace DiskUsageGallery
