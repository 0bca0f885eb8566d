#include "lists/ListMetrics.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QStyle>
#include <QTime>
#include <algorithm>
#include <cmath>

#include "appstyle/FigmaTextStyle.h"
#include "lists/PreviewDateText.h"
#include "lists/PreviewLocalizable.h"

namespace {

// What a row draws besides the name: check box, icon, gaps, the size and
// (in a folder column) the disclosure arrow.
constexpr int kColumnRowChrome = 154;
constexpr int kBiggestRowChrome = 160;

int widthOf(const QString& text, FigmaTextStyle style) {
  return static_cast<int>(std::ceil(QFontMetricsF(textStyleData(style).font()).horizontalAdvance(text)));
}

int nameRoom(int characters = ListMetrics::kNameCharacters) {
  const QFontMetricsF names(textStyleData(FigmaTextStyle::style24).font());
  return static_cast<int>(std::ceil(names.averageCharWidth() * characters));
}

// The longest parameter name beside one date the preview writes, or beside
// the longest (a range of two dates, the later one with its year).
int parameterRowWidth(bool range) {
  const QString names[] = {PreviewLocalizable::createdPrameterName(), PreviewLocalizable::modifiedPrameterName(),
                           PreviewLocalizable::lastOpenedPrameterName()};
  int nameWidth = 0;
  for (const QString& name : names) nameWidth = std::max(nameWidth, widthOf(name + u':', FigmaTextStyle::style25));
  const QDateTime first(QDate(2026, 9, 28), QTime(12, 0));
  const QDateTime last(QDate(2026, 12, 31), QTime(12, 0));
  const QString date = range ? PreviewDateText::dateText({first, last}) : PreviewDateText::dateText({last});
  return nameWidth + ListMetrics::kParameterGap + widthOf(date, FigmaTextStyle::style19);
}

}  // namespace

int ListMetrics::columnWidth() { return std::max(kDesignColumnWidth, kColumnRowChrome + nameRoom()); }

int ListMetrics::columnMinimumWidth() {
  // The narrowest pane holds two columns whatever the font.
  return std::min(kColumnRowChrome + nameRoom(kLeastNameCharacters), paneMinimumWidth() / 2);
}

int ListMetrics::biggestListMinimumWidth() {
  // The list scrolls: its bar takes room from the rows.
  const int bar = QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  return std::max(kDesignColumnWidth, kBiggestRowChrome + bar + nameRoom());
}

int ListMetrics::previewMinimumWidth() {
  return std::max(kDesignPreviewMinimumWidth, parameterRowWidth(false) + 2 * kPreviewMargin);
}

int ListMetrics::previewWidth() {
  return std::max(previewMinimumWidth(), parameterRowWidth(true) + 2 * kPreviewMargin);
}

int ListMetrics::paneMinimumWidth() { return std::max(columnWidth(), biggestListMinimumWidth()) + previewMinimumWidth(); }

int ListMetrics::previewWidthInPane(int paneWidth, int listWidth) {
  return std::clamp(paneWidth - listWidth, previewMinimumWidth(), previewWidth());
}
