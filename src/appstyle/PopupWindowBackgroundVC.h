#pragma once

#include <QPointer>
#include <QWidget>

#include "uikit/AdaptiveBlendViewControllerContainer.h"

class PopupWindowMainView;

// The background of a popup window: a blending container with the popup's
// main view above it, both filling the controller's view. The controller
// passes its header height on to the main view when its view is loaded.
class PopupWindowBackgroundVC {
 public:
  explicit PopupWindowBackgroundVC(double headerHeight);
  PopupWindowBackgroundVC();
  ~PopupWindowBackgroundVC();
  PopupWindowBackgroundVC(const PopupWindowBackgroundVC&) = delete;
  PopupWindowBackgroundVC& operator=(const PopupWindowBackgroundVC&) = delete;

  // The view, made and set up on first use.
  QWidget* view();
  bool isViewLoaded() const { return view_ != nullptr; }

  // The blending container under the main view.
  AdaptiveBlendViewControllerContainer* adaptiveBlend() const { return adaptiveBlend_; }
  PopupWindowMainView* mainView() const;
  double headerHeight() const { return headerHeight_; }
  void setHeaderHeight(double height) { headerHeight_ = height; }

  // The view's rounded, clear layer.
  double viewCornerRadius() const { return viewCornerRadius_; }
  double adaptiveBlendCornerRadius() const { return adaptiveBlendCornerRadius_; }

 protected:
  // Builds the view as its layout gives it.
  virtual void loadView();
  virtual void viewDidLoad();

  QPointer<QWidget> view_;
  QPointer<AdaptiveBlendViewControllerContainer> adaptiveBlend_;
  QPointer<QWidget> mainView_;

 private:
  double headerHeight_;
  double viewCornerRadius_ = 0;
  double adaptiveBlendCornerRadius_ = 0;
};
