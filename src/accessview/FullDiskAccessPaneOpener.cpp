/*
 * Tries addresses one at a time, each further attempt starting from the previous one's callback,
 * until one opens or the list ends.
 */
#include "accessview/FullDiskAccessPaneOpener.h"

#include <memory>

namespace {

struct PaneOpening {
  std::vector<QUrl> addresses;
  FullDiskAccessPaneOpener::Done done;
  std::chrono::milliseconds graceTime;

  void finish(const std::optional<QUrl>& opened) const {
    if (done) done(opened);
  }
};

void openPaneFrom(const std::shared_ptr<PaneOpening>& opening, std::size_t index) {
  // Also covers an empty list, which reports none at once; two failing addresses end here with
  // index 2.
  if (index >= opening->addresses.size()) {
    opening->finish(std::nullopt);
    return;
  }
  // The callback's shared copy keeps the addresses alive after open() returns.
  DesktopOpener::open(
      opening->addresses[index],
      [opening, index](bool opened) {
        if (opened) {
          opening->finish(opening->addresses[index]);
        } else {
          openPaneFrom(opening, index + 1);
        }
      },
      opening->graceTime);
}

}  // namespace

void FullDiskAccessPaneOpener::open(std::vector<QUrl> addresses, Done done, std::chrono::milliseconds graceTime) {
  openPaneFrom(std::make_shared<PaneOpening>(PaneOpening{std::move(addresses), std::move(done), graceTime}), 0);
}
