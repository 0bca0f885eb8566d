#pragma once

#include <QWidget>
#include <memory>

class TopLevelItem;

// The badge above the right pane's lists: the shown entry's icon and name
// and a size plate ("… available of …" for a scanned volume, "Size: …"
// otherwise). Keeps no state of its own.
class VolumeGeneralInfoView : public QWidget {
  Q_OBJECT

 public:
  explicit VolumeGeneralInfoView(QWidget* parent = nullptr);
  ~VolumeGeneralInfoView() override;

  void updateInfo(const std::shared_ptr<TopLevelItem>& entry);
};
