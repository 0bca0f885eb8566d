#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class TopLevelItem;

// What the right pane shows for a sidebar entry not scanned yet: its icon
// and name, up to four name/value rows and the start-scanning hint; a
// double click inside the framed area starts the scan. Main thread only.
class OverviewVolumeViewController : public QWidget {
  Q_OBJECT

 public:
  explicit OverviewVolumeViewController(QWidget* parent = nullptr);
  ~OverviewVolumeViewController() override;

  void setScanAction(std::function<void()> action) { scanAction_ = std::move(action); }
  const std::function<void()>& scanAction() const { return scanAction_; }
  void updateInfo(const std::shared_ptr<TopLevelItem>& entry);

 private:
  std::function<void()> scanAction_;
};
