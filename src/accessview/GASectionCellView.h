#pragma once

#include "accessview/GASectionsTableType.h"

#include <QPointer>
#include <QWidget>
#include <optional>

#include "accessview/GAImageView.h"
#include "uikit/AttributedTextField.h"

// A cell of the illustration's sections list: the section's icon and name,
// the name light on the selected row and grey on the others.
class GASectionCellView : public QWidget {
  Q_OBJECT

 public:
  // How the row under the cell is drawn.
  enum class BackgroundStyle {
    normal = 0,
    emphasized = 1
  };

  explicit GASectionCellView(QWidget* parent = nullptr);

  AttributedTextField* nameLabel() const { return nameLabel_; }
  GAImageView* iconImageView() const { return iconImageView_; }
  const std::optional<GASectionsTableType>& type() const { return type_; }
  void setType(std::optional<GASectionsTableType> type) { type_ = type; }
  bool isSelected() const { return isSelected_; }

  // Shows the type's name and icon in the selected or unselected look; a
  // cell without a type shows nothing. Hides QWidget::update on purpose: it
  // is the cell's refresh, which repaints too.
  virtual void update();
  // Called by the row when its selection changes: takes the row's state.
  void setBackgroundStyle(BackgroundStyle style);
  BackgroundStyle backgroundStyle() const { return backgroundStyle_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutOutlets();

  QPointer<AttributedTextField> nameLabel_;
  QPointer<GAImageView> iconImageView_;
  std::optional<GASectionsTableType> type_;
  bool isSelected_ = false;
  BackgroundStyle backgroundStyle_ = BackgroundStyle::normal;
};
