#pragma once

#include <QWidget>
#include <memory>
#include <mutex>

class CollectionProtocol;

// An invisible drop area that forwards every drag to its controller. It
// covers the Selected panel by holding the panel's views: a drag over any
// of them, none of which take drops, reaches it. It can also cover a view
// it does not hold (see extendOver).
class DropView : public QWidget {
  Q_OBJECT

 public:
  explicit DropView(QWidget* parent = nullptr);

  std::shared_ptr<CollectionProtocol> mcontr() const;
  void setMcontr(std::shared_ptr<CollectionProtocol> controller);
  // Makes `content` fill the view.
  void setContent(QWidget* content);
  // Makes `area` take the drags the view takes, as if it lay inside the
  // view; drags the controller refuses go on to the area's parents. The
  // list above the panel grows into the footer's place while a drag hides
  // the footer, so a drop aimed at the footer lands on the list.
  void extendOver(QWidget* area);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  mutable std::mutex lock_;
  std::shared_ptr<CollectionProtocol> mcontr_;
};
