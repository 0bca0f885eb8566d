#pragma once

#include "appstyle/SimpleQuickLookPreviewViewDelegate.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

class PreviewLoader;
class WindowMoveObserver;

// The preview pane's view of one item: an image file shows the image, a text
// file its beginning, anything else its icon. An item is shown only while
// the view is in a window and larger than 50 by 50; otherwise it waits until
// the view moves to a window. The file is read on a preview loader's pool;
// of several requests only the latest is shown. A double-click asks the delegate for a preview
// window, once per double-click.
class SimpleQuickLookPreviewView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int minimumShownSide = 50;

  explicit SimpleQuickLookPreviewView(QWidget* parent = nullptr);

  // The item waiting to be shown, or shown.
  const std::optional<QUrl>& cachedPreviewItem() const { return cachedPreviewItem_; }
  void setPreviewItem(const std::optional<QUrl>& item);
  // The item on show.
  const std::optional<QUrl>& previewItem() const { return shownItem_; }

  // The loader that reads the files; the view makes its own when none is
  // given.
  std::shared_ptr<PreviewLoader> loader();
  void setLoader(std::shared_ptr<PreviewLoader> loader) { loader_ = std::move(loader); }
  // Whether the shown item's preview is still being read.
  bool isLoading() const { return loading_; }

  std::shared_ptr<SimpleQuickLookPreviewViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<SimpleQuickLookPreviewViewDelegate>& delegate) { delegate_ = delegate; }

 protected:
  virtual void viewDidMoveToWindow();
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // What identifies one delivered double-click release.
  struct ClickIdentity {
    quint64 timestamp;
    QPointF globalPosition;
    bool operator==(const ClickIdentity&) const = default;
  };
  static std::optional<ClickIdentity>& lastHandledDoubleClick();

  void showItem(const std::optional<QUrl>& item);

  std::shared_ptr<PreviewLoader> loader_;
  bool loading_ = false;
  std::optional<QUrl> cachedPreviewItem_;
  std::optional<QUrl> shownItem_;
  QImage shownImage_;
  QString shownText_;
  std::weak_ptr<SimpleQuickLookPreviewViewDelegate> delegate_;
  int clickCount_ = 0;
  WindowMoveObserver* windowMoves_;
};
