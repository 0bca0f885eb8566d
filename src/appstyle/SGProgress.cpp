/*
 * Draws a bar by laying filled image pieces over empty ones, with the stored percentage deciding
 * which filled pieces appear and how wide the middle one is. The images are loaded on
 * construction, and calling initImages again looks up only those still null.
 */
#include "appstyle/SGProgress.h"

#include <QPainter>

#include "uikit/ResourceImages.h"

namespace {
void loadIfEmpty(QIcon& field, const char* name) {
  if (field.isNull()) field = ResourceImages::imageNamed(QString::fromLatin1(name));
}
void drawPiece(QPainter& painter, const QIcon& image, double x, double y, double width) {
  // A missing image or a middle without width is skipped: a bar 12 wide leaves 12 - 14 = -2 for
  // its middle.
  if (image.isNull() || width <= 0) return;
  image.paint(&painter, QRectF(x, y, width, 12).toAlignedRect());
}
}  // namespace

SGProgress::SGProgress() { initImages(); }

SGProgress::SGProgress(const SGProgress&) : mdVal(0) { initImages(); }

void SGProgress::initImages() {
  loadIfEmpty(istart, "ipstart");
  loadIfEmpty(iend, "iprend");
  loadIfEmpty(istartfill, "ipstartfill");
  loadIfEmpty(irowfill, "iprrowfill");
  loadIfEmpty(irownofill, "iprrownofill");
  loadIfEmpty(iendfill, "ipendfill");
}

void SGProgress::DrawAtRect(QPainter& painter, const QRectF& rect) const {
  const double w = rect.width();
  if (w < 12 || rect.height() < 12) return;
  // The fill runs over the width less 4. A bar 104 wide at 50 percent gets a fill of 50: the
  // filled start is drawn, the filled end is not, and the filled middle is 46 wide from x + 7.
  const double fill = (w - 4) * mdVal / 100;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setOpacity(1);
  const double x = rect.x(), y = rect.y();
  drawPiece(painter, istart, x, y, 7);
  if (fill >= 2) drawPiece(painter, istartfill, x, y, 7);
  drawPiece(painter, iend, x + w - 7, y, 7);
  // The 0.01 absorbs rounding in the percentage, so a bar that is full but for a tiny fraction
  // still gets its filled end.
  if (fill + 0.01 >= w - 4) drawPiece(painter, iendfill, x + w - 7, y, 7);
  drawPiece(painter, irownofill, x + 7, y, w - 14);
  if (fill >= 2 && fill - 4 >= 0) drawPiece(painter, irowfill, x + 7, y, fill - 4);
  painter.restore();
}
