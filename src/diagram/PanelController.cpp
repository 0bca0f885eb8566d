#include "diagram/PanelController.h"

#include <QApplication>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "appstyle/ColorExtraTokens.h"
#include "appstyle/StyledLineLabel.h"
#include "diagram/Utilmod.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ShapedWindow.h"

namespace {

constexpr int kBackgroundColor = 17;
constexpr int kBorderColor = 88;
constexpr double kMargin = 2.0;
constexpr double kBorderWidth = 0.5;
constexpr double kCornerRadius = 8.0;
constexpr double kArrowBase = 12.0;
constexpr double kArrowHeight = 6.0;
constexpr int kExtraWidth = 10;
constexpr int kExtraHeight = 14;

std::shared_ptr<MarkupTextStyler> styler(FigmaColor color, TextAlignment alignment, LineBreakMode lineBreak) {
  auto style = std::make_shared<MarkupTextStyler>();
  const QString tag = MarkupTextStyler::DefaultTag();
  ParagraphStyle paragraph = ParagraphStyle::defaultParagraphStyle();
  paragraph.alignment = alignment;
  paragraph.lineBreakMode = lineBreak;
  style->setParagraphStyle(paragraph, tag);
  style->apply(FigmaTextStyle::style24, color, tag);
  return style;
}

// Sets a plain text (a file name is never markup) through a styler.
void setStyledText(StyledLineLabel* label, const MarkupTextStyler& style, const QString& text) {
  label->setAttributedStringValue(style.convert(style.escape(text)));
}

}  // namespace

// The frame around the panel's content, with its arrow on the left
// pointing at the anchor. Clicks and moves pass through it. Over a main
// window it is a view of that window, so it is never above any other
// window; without one it is a frameless window of its own.
class HintPopup : public ShapedWindow {
 public:
  HintPopup(QWidget* content, QWidget* owner, QWidget* bounds)
      : ShapedWindow(Qt::ToolTip | Qt::WindowDoesNotAcceptFocus), content_(content), bounds_(bounds) {
    if (owner) setParent(owner);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    content_->setParent(this);
    content_->move(static_cast<int>(kArrowHeight + kMargin), static_cast<int>(kMargin));
    content_->show();
  }
  ~HintPopup() override {
    // The content belongs to the controller.
    content_->hide();
    content_->setParent(nullptr);
  }

  // Places the arrow's tip `distance` to the right of a screen point.
  void setPoint(QPointF point, double distance) {
    point_ = point;
    distance_ = distance;
    needUpdateSize();
  }
  void needUpdateSize() {
    const QSize inner = content_->size();
    const QSize outer(inner.width() + static_cast<int>(kArrowHeight + 2 * kMargin),
                      inner.height() + static_cast<int>(2 * kMargin));
    QRect frame(static_cast<int>(point_.x() + distance_), static_cast<int>(point_.y() - outer.height() / 2.0),
                outer.width(), outer.height());
    QWidget* owner = parentWidget();
    // Where it may lie: the part of the view it points into that shows (it
    // never covers the lists beside it, which may lie over the view's edge
    // in a narrow window), inside the window it belongs to.
    QRect room = owner ? owner->rect() : QRect();
    if (owner && bounds_ && bounds_->isVisible()) {
      QRect shown = bounds_->visibleRegion().boundingRect();
      if (shown.isEmpty()) shown = bounds_->rect();
      room = QRect(bounds_->mapTo(owner, shown.topLeft()), shown.size()).intersected(room);
    }
    if (owner) frame.moveTopLeft(owner->mapFromGlobal(frame.topLeft()));
    const bool flip = owner && frame.right() > room.right();
    if (flip) {
      // To the left of the point, its arrow pointing right.
      const int tip = owner->mapFromGlobal(QPoint(static_cast<int>(point_.x() - distance_), 0)).x();
      frame.moveRight(tip);
    }
    if (flip != arrowOnRight_) {
      arrowOnRight_ = flip;
      content_->move(static_cast<int>(arrowOnRight_ ? kMargin : kArrowHeight + kMargin), static_cast<int>(kMargin));
    }
    // A view narrower than the panel (a window below its least size) cuts
    // the panel at the view's edge rather than letting it cover the lists.
    if (owner && bounds_ && bounds_->isVisible() && frame.width() > room.width()) frame.setWidth(room.width());
    if (owner) {
      frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())));
      frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
    }
    setGeometry(frame);
    // The arrow may have changed sides at the same size.
    updateShape();
    update();
  }

  bool arrowOnRight() const { return arrowOnRight_; }

 protected:
  // The rounded body with the arrow on its left (mirrored when the arrow
  // points right).
  QPainterPath outline() const {
    const QPainterPath shape = leftArrowOutline();
    if (!arrowOnRight_) return shape;
    return QTransform(-1, 0, 0, 1, width(), 0).map(shape);
  }

  QPainterPath leftArrowOutline() const {
    const QRectF body = QRectF(rect()).adjusted(kArrowHeight + kBorderWidth, kBorderWidth, -kBorderWidth,
                                                -kBorderWidth);
    QPainterPath shape;
    shape.addRoundedRect(body, kCornerRadius, kCornerRadius);
    QPainterPath arrow;
    const double middle = body.center().y();
    arrow.moveTo(body.left() + 1.0, middle - kArrowBase / 2.0);
    arrow.lineTo(kBorderWidth, middle);
    arrow.lineTo(body.left() + 1.0, middle + kArrowBase / 2.0);
    arrow.closeSubpath();
    return shape.united(arrow);
  }

  QPainterPath windowShape() const override {
    QPainterPathStroker border;
    border.setWidth(2 * kBorderWidth);
    return outline().united(border.createStroke(outline()));
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor background = ColorExtra::colorForFigmaColor(kBackgroundColor);
    paintBackdrop(painter, background);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPainterPath shape = outline();
    painter.fillPath(shape, shownColor(background));
    painter.strokePath(shape, QPen(ColorExtra::colorForFigmaColor(kBorderColor), kBorderWidth));
  }

 private:
  QWidget* content_;
  QPointer<QWidget> bounds_;
  bool arrowOnRight_ = false;
  QPointF point_;
  double distance_ = 14.0;
};

std::shared_ptr<MarkupTextStyler> PanelController::parameterNameStyle() {
  return styler(FigmaColor::text_caption2_78percents, TextAlignment::right, LineBreakMode::byWordWrapping);
}

std::shared_ptr<MarkupTextStyler> PanelController::parameterValueStyle() {
  return styler(FigmaColor::text_main_100percents, TextAlignment::left, LineBreakMode::byWordWrapping);
}

std::shared_ptr<MarkupTextStyler> PanelController::fileNameStyle() {
  return styler(FigmaColor::text_10, TextAlignment::center, LineBreakMode::byTruncatingTail);
}

std::shared_ptr<MarkupTextStyler> PanelController::noteStyle() {
  return styler(FigmaColor::text_caption2_78percents, TextAlignment::center, LineBreakMode::byWordWrapping);
}

PanelController::PanelController() : content_(std::make_unique<QWidget>()) {
  content_->resize(kMinimumWidth, kEmptyHeight);
  auto* stack = new QVBoxLayout(content_.get());
  stack->setContentsMargins(kExtraWidth / 2, kExtraHeight / 2, kExtraWidth / 2, kExtraHeight / 2);
  stack->setSpacing(2);
  labelPath_ = new StyledLineLabel(content_.get());
  // The name takes the width the rows leave; it never widens the panel.
  labelPath_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  stack->addWidget(labelPath_);
  // The note wraps within the width the rows give; it never widens the
  // panel either.
  labelNote_ = new AttributedTextField(content_.get());
  labelNote_->setTextAlignment(Qt::AlignHCenter);
  labelNote_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  labelNote_->hide();
  stack->addWidget(labelNote_);
  auto* rows = new QGridLayout();
  rows->setHorizontalSpacing(4);
  rows->setVerticalSpacing(2);
  captSize_ = new StyledLineLabel(content_.get());
  labelSize_ = new StyledLineLabel(content_.get());
  captDate_ = new StyledLineLabel(content_.get());
  labelDate_ = new StyledLineLabel(content_.get());
  setStyledText(captSize_, *parameterNameStyle(), QStringLiteral("Size:"));
  rows->addWidget(captSize_, 0, 0);
  rows->addWidget(labelSize_, 0, 1);
  rows->addWidget(captDate_, 1, 0);
  rows->addWidget(labelDate_, 1, 1);
  stack->addLayout(rows);
  const auto hide = [this](const Notification&) { hidePanel(); };
  observers_.observe(QStringLiteral("applicationIsDeactivating"), hide);
  observers_.observe(QStringLiteral("performCloseHintPanel"), hide);
  // Another window (of this application or another) becoming the active
  // one hides the panel.
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, content_.get(), [this] {
    if (owner_ && !owner_->isActiveWindow()) hidePanel();
  });
}

void PanelController::setWindow2Attach(QWidget* window, QWidget* bounds) {
  hidePanel();
  owner_ = window;
  bounds_ = bounds;
}

bool PanelController::pointsRight() const { return popup_ && popup_->arrowOnRight(); }

PanelController::~PanelController() {
  if (popup_) delete popup_.data();
}

QWidget* PanelController::popup() const { return popup_.data(); }

bool PanelController::isShown() const { return !popup_.isNull(); }

QString PanelController::nameText() const { return labelPath_->shownText(); }
QString PanelController::sizeText() const { return labelSize_->stringValue(); }
QString PanelController::dateText() const { return labelDate_->stringValue(); }
QString PanelController::sizeCaption() const { return captSize_->stringValue(); }
QString PanelController::dateCaption() const { return captDate_->stringValue(); }
QString PanelController::noteText() const { return labelNote_->stringValue(); }
bool PanelController::noteShown() const { return !labelNote_->isHidden(); }
bool PanelController::sizeRowShown() const { return !captSize_->isHidden(); }
bool PanelController::dateRowShown() const { return !captDate_->isHidden(); }

void PanelController::setPathText(const QString& text, const QString& size, const QByteArray& fullPath,
                                  const QString& sizeCaption, const QString& note) {
  showPanel();
  const auto nameStyle = fileNameStyle();
  const auto valueStyle = parameterValueStyle();
  setStyledText(labelPath_, *nameStyle, text);
  const auto shownNoteStyle = noteStyle();
  labelNote_->setAttributedStringValue(shownNoteStyle->convert(shownNoteStyle->escape(note)));
  labelNote_->setVisible(!note.isEmpty());
  const QString date =
      fullPath.isEmpty() ? QString() : Utilmod::stringModifiedDateOfFilePath(fullPath, QLocale::ShortFormat);
  setStyledText(labelSize_, *valueStyle, size);
  setStyledText(labelDate_, *valueStyle, date);
  captSize_->setVisible(!size.isEmpty());
  labelSize_->setVisible(!size.isEmpty());
  captDate_->setVisible(!date.isEmpty());
  labelDate_->setVisible(!date.isEmpty());
  const auto captionStyle = parameterNameStyle();
  if (!sizeCaption.isEmpty()) setStyledText(captSize_, *captionStyle, sizeCaption);
  setStyledText(captDate_, *captionStyle, QStringLiteral("Modified:"));
  resizeContent();
}

void PanelController::resizeContent() {
  QLayout* stack = content_->layout();
  stack->activate();
  const bool bothHidden = captSize_->isHidden() && captDate_->isHidden();
  const QSize hint = stack->sizeHint();
  // The margins of the layout are the panel's extra width and height.
  // A name wider than the rows widens the panel as far as the part of the
  // view it points into allows; beyond that it is cut at its tail.
  const int nameWidth = labelPath_->sizeHint().width() + kExtraWidth;
  int width = std::max({hint.width(), kMinimumWidth, std::min(nameWidth, widestContent())});
  // Never wider than the part of the view it points into: its rows are cut
  // at their tail there.
  if (bounds_ && bounds_->isVisible()) width = std::min(width, std::max(0, widestContent()));
  // A note takes the lines it needs at that width.
  const int rowsHeight = stack->hasHeightForWidth() ? stack->heightForWidth(width) : hint.height();
  const int height = bothHidden && labelNote_->isHidden() ? kEmptyHeight : rowsHeight;
  if (content_->size() != QSize(width, height)) content_->resize(width, height);
  // The rows take the new size now, so the name line (cut at its tail by
  // its own paragraph style) knows its width.
  content_->layout()->setGeometry(content_->rect());
  if (popup_) popup_->needUpdateSize();
}

int PanelController::widestContent() const {
  if (!bounds_ || !bounds_->isVisible()) return kMinimumWidth;
  QRect shown = bounds_->visibleRegion().boundingRect();
  if (shown.isEmpty()) shown = bounds_->rect();
  return shown.width() - static_cast<int>(kArrowHeight + 2 * kMargin);
}

void PanelController::setFrameTopLeftPoint(QPointF screenPoint, float distance) {
  position_ = screenPoint;
  distance_ = distance;
  if (popup_) popup_->setPoint(position_, distance_);
}

void PanelController::showPanel() {
  if (popup_) return;
  // Only over the active main window.
  if (owner_ && !owner_->isActiveWindow()) return;
  popup_ = new HintPopup(content_.get(), owner_, bounds_);
  popup_->setPoint(position_, 14.0);
  popup_->show();
  popup_->raise();
}

void PanelController::hidePanel() {
  // Deleted at once: the content goes back to the controller now.
  delete popup_.data();
  popup_ = nullptr;
  labelPath_->setAttributedStringValue({});
  labelNote_->setAttributedStringValue({});
  labelSize_->setAttributedStringValue({});
  labelDate_->setAttributedStringValue({});
}
