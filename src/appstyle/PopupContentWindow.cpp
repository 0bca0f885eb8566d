/*
 * Builds a small titled window around one background widget, whose vertical layout holds the title
 * field, a gap and at most one body. The constructor makes that layout, so setTitle and setBody
 * can follow in either order and be called again later. Escape goes through close() and so reaches
 * closeEvent, where the owner's handler is told before the event is accepted. styleTextView stands
 * apart from the window's state: it changes just the text view handed to it.
 */
#include "appstyle/PopupContentWindow.h"

#include "appstyle/CustomScroller.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/PopupWindowMainView.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "appstyle/VSLUIConstants.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/AttributedTextField.h"
#include "uikit/RoundedCornersClip.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kPopupContentMargin = 24;
// One title line in the middle of the header band.
constexpr int kPopupTitleTop = 14;

// Gives a colour as text for a document style sheet, with the alpha as a fraction of two decimals:
// half opaque becomes "0.50". QString::number ignores the user's locale, so the decimal sign stays
// a point as CSS needs.
QString cssColor(FigmaColor color) {
  const QColor value = nsColor(color);
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(value.red())
      .arg(value.green())
      .arg(value.blue())
      .arg(QString::number(value.alphaF(), 'f', 2));
}

}  // namespace

PopupContentWindow::PopupContentWindow(const QSize& size, QWidget* parent)
    : WindowWithCustomControlsCanBecomeKeyWindow(QRect(QPoint(), size), parent) {
  RoundedCornersClip::installOnWindowWithoutCompositing(*this, VSLUIConstants::popupCornerRadius);
  background_ = new PopupWindowMainView(QRect(QPoint(), size));
  background_->setDrawSolidBase(true);
  background_->setDrawHeader(true);
  background_->setGradientBorderConfig(PopupWindowMainView::PopupGradientBorderConfig{
      nsColor(FigmaColor::vsl_stroke_gradientcomponent0), nsColor(FigmaColor::vsl_stroke_gradientcomponent1), 1.0});
  auto* column = new QVBoxLayout(background_);
  column->setContentsMargins(kPopupContentMargin, kPopupTitleTop, kPopupContentMargin, kPopupContentMargin);
  column->setSpacing(0);
  headerTitle_ = new AttributedTextField;
  headerTitle_->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  // The layout's top margin already uses 14 of the band's height; the field takes the rest, so it
  // ends where the band ends.
  headerTitle_->setFixedHeight(static_cast<int>(VSLUIConstants::popupHeaderHeight) - kPopupTitleTop);
  column->addWidget(headerTitle_);
  column->addSpacing(16);
  setContentView(background_);
}

void PopupContentWindow::setTitle(const QString& title) {
  setWindowTitle(title);
  const auto style = TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents, FigmaTextStyle::style32,
                                                          TextAlignment::center);
  headerTitle_->setAttributedStringValue(style->convert(title));
}

void PopupContentWindow::setBody(QWidget* content) {
  // The cast relies on the constructor having given the background a QVBoxLayout; another kind of
  // layout there would break it.
  auto* column = static_cast<QVBoxLayout*>(background_->layout());
  // body_ is a QPointer, so a body that was destroyed elsewhere reads as null and is skipped here.
  if (body_) {
    column->removeWidget(body_);
    body_->deleteLater();
  }
  body_ = content;
  // The stretch of 1 gives the body the height left below the title. A null content leaves the
  // window with its title alone.
  if (content) column->addWidget(content, 1);
}

void PopupContentWindow::styleTextView(QTextEdit& view, const QString& styleSheet) {
  view.setFrameShape(QFrame::NoFrame);
  view.setVerticalScrollBar(new CustomScroller(Qt::Vertical));
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.viewport()->setAutoFillBackground(false);
  view.setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
  QPalette palette = view.palette();
  palette.setColor(QPalette::Text, nsColor(FigmaColor::text_main_100percents));
  palette.setColor(QPalette::Link, nsColor(FigmaColor::blue_link));
  view.setPalette(palette);
  view.document()->setDefaultFont(textStyleData(FigmaTextStyle::style5).font());
  // A default style sheet affects only HTML inserted after it is set, so a view has to be styled
  // before its text is. The caller's rules come last and win over equal ones here; they are
  // appended after the arg() call, so a percent sign in them is not taken for a placeholder.
  view.document()->setDefaultStyleSheet(
      QStringLiteral("body { color: %1; } p { color: %2; } a { color: %3; }")
          .arg(cssColor(FigmaColor::text_main_100percents), cssColor(FigmaColor::text_callout_56percents),
               cssColor(FigmaColor::blue_link)) +
      styleSheet);
}

void PopupContentWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) return WindowWithCustomControls::keyPressEvent(event);
  event->accept();
  close();
}

void PopupContentWindow::closeEvent(QCloseEvent* event) {
  if (closeRequested_) closeRequested_();
  event->accept();
}
