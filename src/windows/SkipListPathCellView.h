#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;

// A skip-list cell: the item's icon, its path, and a button that shows the
// item in the file manager, visible only while the pointer is over the cell.
class SkipListPathCellView : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* identifier = "SkipListPathCellView";
  // Shows an item in the file manager; the desktop's by default.
  using Revealer = std::function<void(const QUrl& url, QWidget* window)>;

  explicit SkipListPathCellView(QWidget* parent = nullptr);

  QLabel* iconImgView() const { return iconImgView_; }
  QLabel* pathLabel() const { return pathLabel_; }
  QToolButton* openBtn() const { return openBtn_; }
  const std::optional<QString>& path() const { return path_; }

  void setRevealer(Revealer revealer) { revealer_ = std::move(revealer); }

  // Shows the item at `path`: its icon and the path itself.
  void configure(const QString& path);
  // Shows the item in the file manager; nothing without a path.
  void revealPath();

  bool isHovered() const { return isHovered_; }
  void setIsHovered(bool hovered);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QLabel* iconImgView_;
  QLabel* pathLabel_;
  QToolButton* openBtn_;
  std::optional<QString> path_;
  bool isHovered_ = false;
  Revealer revealer_;
};
