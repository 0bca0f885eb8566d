#include "lists/ListsWarmUp.h"

#include <QCoreApplication>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QScrollBar>

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "lists/FileCellParts.h"
#include "lists/WorkspaceIcons.h"
#include "operations/SystemFilesChecker.h"
#include "runtime/BackgroundWork.h"
#include "runtime/MainThread.h"

void ListsWarmUp::start() {
  static bool started = false;
  if (started || !QCoreApplication::instance()) return;
  started = true;
  BackgroundWork::startWithinApplication([] {
    warmOffMainThread();
    MainThread::dispatchAsync(&ListsWarmUp::warmOnMainThread);
  });
}

void ListsWarmUp::warmOffMainThread() {
  QMimeDatabase().mimeTypeForFile(QStringLiteral("warm.txt"), QMimeDatabase::MatchExtension);
  SystemFilesChecker::shared();
}

// After the pool part: the MIME database is loaded by then, so the icon
// look-ups here do not wait for it.
void ListsWarmUp::warmOnMainThread() {
  for (const QIcon& icon : {WorkspaceIcons::genericFileIcon(), WorkspaceIcons::folderIcon(),
                            WorkspaceIcons::iconForFileName(QStringLiteral("warm.txt"))}) {
    icon.pixmap(QSize(32, 32));
  }
  // The glyphs a row shows most: names, sizes and units in the rows' styles.
  QString sample;
  for (char16_t c = u' '; c <= u'~'; ++c) sample.append(QChar(c));
  QImage surface(1200, 40, QImage::Format_ARGB32_Premultiplied);
  surface.fill(Qt::transparent);
  QPainter painter(&surface);
  for (const FigmaTextStyle style : {FigmaTextStyle::style24, FigmaTextStyle::style22}) {
    const auto styler = TextStyleApplierGenerator::generator(FigmaColor::text_caption1_92percents, style);
    FileCellParts::drawLine(painter, styler->convert(sample), surface.rect(), Qt::AlignLeft);
  }
  painter.end();
  warmScrollBar();
}

// The style's first scroll bar costs several milliseconds to draw (its
// gradients and cached pieces); the list's comes with the first rows that
// overflow it, inside the first refresh.
void ListsWarmUp::warmScrollBar() {
  QScrollBar bar(Qt::Vertical);
  bar.resize(bar.sizeHint().width(), 600);
  bar.setRange(0, 1000);
  QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
  bar.render(&image);
}
