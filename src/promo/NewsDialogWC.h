#pragma once

#include "network/NewsFeed.h"

#include <QPoint>
#include <QPointer>

class QWidget;

// The news window: one per application, a text view of the feed's items
// (titles, texts and links, all shown as plain text; links open in the
// browser). It loads nothing from outside the program.
class NewsDialogWC {
 public:
  static NewsDialogWC& sharedController();

  // The window, made when first asked for.
  QWidget* window();
  // Shows `feed` (or a line saying there is no news) and brings the window
  // to the front: placed at `anchor` when given (kept on the screen),
  // otherwise centred on the screen when it was hidden.
  void showFeed(const std::optional<NewsFeed>& feed, std::optional<QPoint> anchor = std::nullopt);
  void hideItself();
  bool isShown() const;

 private:
  NewsDialogWC() = default;
  static QWidget* makeWindow();
  QPointer<QWidget> window_;
};
