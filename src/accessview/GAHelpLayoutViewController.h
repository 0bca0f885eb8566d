#pragma once

#include "accessview/GAShadowLayer.h"
#include "accessview/GrantAccessHelpViewConfig.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

// Places the illustration's magnified circles into three slots over the
// picture and casts their shadows, painted behind everything it holds. The
// first slot sits at the "Privacy" tab, the second over the apps panel and
// the third at the lock. The shadows are made anew on every layout pass.
class GAHelpLayoutViewController : public QWidget {
  Q_OBJECT

 public:
  // The picture's size, which the slots' places assume.
  static constexpr int kWidth = 370;
  static constexpr int kHeight = 325;

  explicit GAHelpLayoutViewController(QWidget* parent = nullptr);

  QWidget* firstContainerView() const { return firstContainerView_; }
  QWidget* secondContainerView() const { return secondContainerView_; }
  QWidget* thirdContainerView() const { return thirdContainerView_; }
  QWidget* firstView() const { return firstView_; }
  QWidget* secondView() const { return secondView_; }
  QWidget* thirdView() const { return thirdView_; }
  GrantAccessHelpViewType viewType() const { return viewType_; }

  // Puts each given view into its slot, filling it; a missing view leaves
  // its slot as it was. Does nothing without all three slots.
  void setViews(QWidget* first, QWidget* second, QWidget* third, GrantAccessHelpViewType viewType);

  // The shadow of a slot: kind 0 a rounded rectangle of half its size, kind
  // 1 an ellipse of 1/1.6 of it, kind 2 an ellipse of its size; all smaller
  // by 1.15 in the granted state.
  std::shared_ptr<GAShadowLayer> makeShadowLayer(const QWidget& container, int kind) const;

  const std::shared_ptr<GAShadowLayer>& firstViewShadowLayer() const { return firstViewShadowLayer_; }
  const std::shared_ptr<GAShadowLayer>& secondViewShadowLayer() const { return secondViewShadowLayer_; }
  const std::shared_ptr<GAShadowLayer>& thirdViewShadowLayer() const { return thirdViewShadowLayer_; }
  // Each setter takes the previous layer away and puts the new one at the
  // back of the view's layers.
  void setFirstViewShadowLayer(std::shared_ptr<GAShadowLayer> layer);
  void setSecondViewShadowLayer(std::shared_ptr<GAShadowLayer> layer);
  void setThirdViewShadowLayer(std::shared_ptr<GAShadowLayer> layer);
  // The view's layers, back to front; all are painted before its children.
  const std::vector<std::shared_ptr<GAShadowLayer>>& layers() const { return layers_; }

  // What a layout pass does after placing the children: fresh shadows for
  // the slots that hold a view.
  void viewDidLayout();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void replaceLayer(std::shared_ptr<GAShadowLayer>& slot, std::shared_ptr<GAShadowLayer> layer);
  QImage shadowImage(const GAShadowLayer& layer, qreal ratio) const;

  QPointer<QWidget> firstContainerView_;
  QPointer<QWidget> secondContainerView_;
  QPointer<QWidget> thirdContainerView_;
  QPointer<QWidget> firstView_;
  QPointer<QWidget> secondView_;
  QPointer<QWidget> thirdView_;
  GrantAccessHelpViewType viewType_ = GrantAccessHelpViewType::empty;
  std::shared_ptr<GAShadowLayer> firstViewShadowLayer_ = std::make_shared<GAShadowLayer>();
  std::shared_ptr<GAShadowLayer> secondViewShadowLayer_ = std::make_shared<GAShadowLayer>();
  std::shared_ptr<GAShadowLayer> thirdViewShadowLayer_ = std::make_shared<GAShadowLayer>();
  std::vector<std::shared_ptr<GAShadowLayer>> layers_;
};
