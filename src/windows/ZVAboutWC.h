#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// The About window: the application's name, version and copyright under the
// maker's logo, with the maker's links and a contact button.
class ZVAboutWC : public QObject {
  Q_OBJECT

 public:
  ZVAboutWC();
  ~ZVAboutWC() override;

  QWidget* window() const { return window_; }
  void showWindow();

  const std::function<void()>& onContactUs() const { return onContactUs_; }
  void setOnContactUs(std::function<void()> block) { onContactUs_ = std::move(block); }

 private:
  QPointer<QWidget> window_;
  std::function<void()> onContactUs_;
};
