#pragma once

#include <QPoint>

// The small front through which the main window and the application
// delegate show and hide the news.
class PromotionCover {
 public:
  // The one instance; making it sets up the promotion manager.
  static PromotionCover& shared();

  void showNewsAtPosition(QPoint position, QPoint anchor);
  void showNewsWindow();
  void hideWindows();
  // Shows the news by itself when there is fresh news.
  void onGoodMomentToAutoShowNews();

 private:
  PromotionCover();
};
