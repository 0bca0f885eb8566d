#pragma once

#include <memory>
#include <optional>
#include <vector>

class BiggestFilesViewController;
class FileSystemItem;
class ListProxyControllerListener;
class OutlineBrowser;

// Which of the right pane's two lists is active.
enum class ActiveControllerType : int {
  outline = 0,
  biggest = 1
};

// The right pane's two lists as the rest of the window sees them: whichever
// is active answers for its items and selection, reloads go to both, and
// either list's selection report reaches the listener (the pane). The
// facade holds the lists and the listener weakly; the biggest-files list
// holds the facade strongly, the browser and its first column weakly.
// Made through std::make_shared (the browser takes a weak reference).
// Main thread only.
class ListProxyController : public std::enable_shared_from_this<ListProxyController> {
 public:
  ListProxyController() = default;
  virtual ~ListProxyController() = default;

  std::shared_ptr<ListProxyControllerListener> listener() const { return listener_.lock(); }
  void setListener(std::weak_ptr<ListProxyControllerListener> listener) { listener_ = std::move(listener); }
  std::shared_ptr<OutlineBrowser> outline() const { return outline_.lock(); }
  // Also makes the facade the browser's (and so its first column's).
  void setOutline(const std::shared_ptr<OutlineBrowser>& outline);
  BiggestFilesViewController* biggest() const { return biggest_.lock().get(); }
  // Also makes the facade the list's.
  void setBiggest(BiggestFilesViewController* biggest);

  // Reloads both lists, the inactive one too.
  virtual void reloadWithSaveSelection(bool keep);
  virtual void updateContent();

  ActiveControllerType activeType() const { return activeType_; }
  // Takes the raw value of an ActiveControllerType and tells the listener.
  virtual void updateActiveControllerType(int type);

  // The items selected in the active list; none without that list, or for
  // the browser while none of its columns has the keyboard focus.
  virtual std::optional<std::vector<FileSystemItem*>> getSelectedItems() const;
  // A list's selection changed: the listener hears of it.
  virtual void tableViewSelectionDidChange();
  virtual bool hasItems() const;
  virtual bool hasSelectedItems() const;

 private:
  void tellListener();

  std::weak_ptr<ListProxyControllerListener> listener_;
  std::weak_ptr<OutlineBrowser> outline_;
  std::weak_ptr<BiggestFilesViewController> biggest_;
  ActiveControllerType activeType_ = ActiveControllerType::outline;
};
