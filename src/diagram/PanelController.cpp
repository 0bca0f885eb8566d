#include "diagram/PanelController.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "appstyle/ColorExtraTokens.h"
#include "diagram/Utilmod.h"
#include "uikit/ShapedWindow.h"

namespace {

constexpr int kNameStyleColor = 91;
constexpr int kCaptionColor = 100;
constexpr int kValueColor = 102;
constexpr int kBackgroundColor = 17;
constexpr int kBorderColor = 88;
constexpr double kMargin = 2.0;
constexpr double kBorderWidth = 0.5;
constexpr double kCornerRadius = 8.0;
constexpr double kArrowBase = 12.0;
constexpr double kArrowHeight = 6.0;
constexpr int kExtraWidth = 10;
constexpr int kExtraHeight = 14;

QLabel* makeLabel(QWidget* parent, int figmaColor, Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignVCenter);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ColorExtra::colorForFigmaColor(figmaColor));
  label->setPalette(palette);
  return label;
}

}  // namespace

// The frameless window around the panel's content, with its arrow on the
// left pointing at the anchor. Clicks and moves pass through it.
class HintPopup : public ShapedWindow {
 public:
  explicit HintPopup(QWidget* content)
      : ShapedWindow(Qt::ToolTip | Qt::WindowDoesNotAcceptFocus), content_(content) {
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
    setGeometry(static_cast<int>(point_.x() + distance_), static_cast<int>(point_.y() - outer.height() / 2.0),
                outer.width(), outer.height());
    update();
  }

 protected:
  // The rounded body with the arrow on its left.
  QPainterPath outline() const {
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
  QPointF point_;
  double distance_ = 14.0;
};

PanelController::PanelController() : content_(std::make_unique<QWidget>()) {
  content_->resize(kMinimumWidth, kEmptyHeight);
  auto* stack = new QVBoxLayout(content_.get());
  stack->setContentsMargins(kExtraWidth / 2, kExtraHeight / 2, kExtraWidth / 2, kExtraHeight / 2);
  stack->setSpacing(2);
  labelPath_ = makeLabel(content_.get(), kNameStyleColor, Qt::AlignHCenter);
  // The name takes the width the rows leave; it never widens the panel.
  labelPath_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  stack->addWidget(labelPath_);
  auto* rows = new QGridLayout();
  rows->setHorizontalSpacing(4);
  rows->setVerticalSpacing(2);
  captSize_ = makeLabel(content_.get(), kCaptionColor, Qt::AlignRight);
  labelSize_ = makeLabel(content_.get(), kValueColor, Qt::AlignLeft);
  captDate_ = makeLabel(content_.get(), kCaptionColor, Qt::AlignRight);
  labelDate_ = makeLabel(content_.get(), kValueColor, Qt::AlignLeft);
  captSize_->setText(QStringLiteral("Size:"));
  rows->addWidget(captSize_, 0, 0);
  rows->addWidget(labelSize_, 0, 1);
  rows->addWidget(captDate_, 1, 0);
  rows->addWidget(labelDate_, 1, 1);
  stack->addLayout(rows);
  const auto hide = [this](const Notification&) { hidePanel(); };
  observers_.observe(QStringLiteral("applicationIsDeactivating"), hide);
  observers_.observe(QStringLiteral("performCloseHintPanel"), hide);
}

PanelController::~PanelController() {
  if (popup_) delete popup_.data();
}

QWidget* PanelController::popup() const { return popup_.data(); }

bool PanelController::isShown() const { return !popup_.isNull(); }

void PanelController::setPathText(const QString& text, const QString& size, const QString& fullPath,
                                  const QString& sizeCaption) {
  showPanel();
  fullName_ = text;
  labelPath_->setText(text);
  const QString date =
      fullPath.isEmpty() ? QString() : Utilmod::stringModifiedDateOfFilePath(fullPath, QLocale::ShortFormat);
  labelSize_->setText(size);
  labelDate_->setText(date);
  captSize_->setVisible(!size.isEmpty());
  labelSize_->setVisible(!size.isEmpty());
  captDate_->setVisible(!date.isEmpty());
  labelDate_->setVisible(!date.isEmpty());
  if (!sizeCaption.isEmpty()) captSize_->setText(sizeCaption);
  captDate_->setText(QStringLiteral("Modified:"));
  resizeContent();
}

void PanelController::resizeContent() {
  content_->layout()->activate();
  const bool bothHidden = captSize_->isHidden() && captDate_->isHidden();
  const QSize stack = content_->layout()->sizeHint();
  // The margins of the layout are the panel's extra width and height.
  const int width = std::max(stack.width(), kMinimumWidth);
  const int height = bothHidden ? kEmptyHeight : stack.height();
  if (content_->size() != QSize(width, height)) content_->resize(width, height);
  // A name wider than the panel is cut at its tail.
  const int room = width - kExtraWidth;
  labelPath_->setText(QFontMetrics(labelPath_->font()).elidedText(fullName_, Qt::ElideRight, room));
  if (popup_) popup_->needUpdateSize();
}

void PanelController::setFrameTopLeftPoint(QPointF screenPoint, float distance) {
  position_ = screenPoint;
  distance_ = distance;
  if (popup_) popup_->setPoint(position_, distance_);
}

void PanelController::showPanel() {
  if (popup_) return;
  popup_ = new HintPopup(content_.get());
  popup_->setPoint(position_, 14.0);
  popup_->show();
}

void PanelController::hidePanel() {
  // Deleted at once: the content goes back to the controller now.
  delete popup_.data();
  popup_ = nullptr;
  labelPath_->setText(QString());
  labelSize_->setText(QString());
  labelDate_->setText(QString());
}
