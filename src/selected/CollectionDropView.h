#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "uikit/AttributedTextField.h"

class CollectionProtocol;

// The Selected panel's drop area: a "Drop Files Here" title in a dashed,
// gradient-filled frame that lights up while a drag is over it. It takes
// drags only once loadInitialConfiguration has registered it; the Selected
// list keeps it hidden.
class CollectionDropView : public QWidget {
  Q_OBJECT

 public:
  explicit CollectionDropView(QWidget* parent = nullptr);

  AttributedTextField* titleLabel() const { return titleLabel_; }
  void setTitleLabel(AttributedTextField* label) { titleLabel_ = label; }
  std::shared_ptr<CollectionProtocol> controller() const { return controller_.lock(); }
  void setController(std::weak_ptr<CollectionProtocol> controller) { controller_ = std::move(controller); }
  bool isEntered() const { return isEntered_; }

  // Styles the title into the title label, which must be connected, and
  // registers the view for drags.
  void loadInitialConfiguration();
  // The formats the view is registered for, in order; none before
  // loadInitialConfiguration.
  const QStringList& registeredTypes() const { return registeredTypes_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void setEntered(bool entered);

  QPointer<AttributedTextField> titleLabel_;
  std::weak_ptr<CollectionProtocol> controller_;
  bool isEntered_ = false;
  QStringList registeredTypes_;
};
