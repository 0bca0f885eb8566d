#pragma once

#include <QTextBrowser>

// A text view that, like the platform's own text views, shows the address
// of a link as its tool tip while the pointer rests on it; that can be
// switched off.
class LinkToolTipTextView : public QTextBrowser {
  Q_OBJECT

 public:
  explicit LinkToolTipTextView(QWidget* parent = nullptr);

  bool displaysLinkToolTips() const { return displaysLinkToolTips_; }
  void setDisplaysLinkToolTips(bool displays);

 protected:
  bool viewportEvent(QEvent* event) override;

 private:
  bool displaysLinkToolTips_ = true;
};
