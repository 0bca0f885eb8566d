#pragma once

#include <QWidget>
#include <functional>

// A view whose painting is left entirely to a callback.
class ZVUpdateLayerHandlingView : public QWidget {
  Q_OBJECT

 public:
  explicit ZVUpdateLayerHandlingView(QWidget* parent = nullptr) : QWidget(parent) {}

  const std::function<void()>& onUpdateLayer() const { return onUpdateLayer_; }
  void setOnUpdateLayer(std::function<void()> callback) { onUpdateLayer_ = std::move(callback); }

 protected:
  // Calls the callback, which may paint on the view, and nothing else.
  void paintEvent(QPaintEvent*) override {
    if (onUpdateLayer_) onUpdateLayer_();
  }

 private:
  std::function<void()> onUpdateLayer_;
};
