#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

class PresentableAsSheetController;

// The main window's content: its normal content view, over which one
// controller's view can be shown as an in-window sheet. The sheet slides
// down from above the top edge to cover the content, which is hidden once
// the slide ends; dismissing shows the content again and slides the sheet
// back up, then lets the sheet go and calls the completion given with it.
// The sheet follows the container's size. One sheet at a time: present the
// next only after the previous one was dismissed. The keyboard goes with
// the sheet as it is presented (to its view's focus proxy, when it names
// one), and back to where it was once the sheet is dismissed.
class MainContentContainer : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kSlideDuration{500};

  explicit MainContentContainer(QWidget* parent = nullptr);
  ~MainContentContainer() override;

  QWidget* contentView() const { return contentView_; }
  void setContentView(QWidget* view) { contentView_ = view; }
  const std::shared_ptr<PresentableAsSheetController>& sheetController() const { return sheetController_; }
  const std::function<void()>& completion() const { return completion_; }

  void presentAsSheet(std::shared_ptr<PresentableAsSheetController> controller,
                      std::function<void()> completion = {});
  virtual void present(std::shared_ptr<PresentableAsSheetController> controller,
                       std::function<void()> completion = {});
  // Nothing happens when no sheet is shown.
  virtual void dismiss();

  // Whether a slide is under way.
  bool isSliding() const { return slide_ != nullptr; }
  // 0.5 s unless set.
  void setSlideDuration(std::chrono::milliseconds duration) { slideDuration_ = duration; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void slide(QWidget* view, int toY, std::function<void()> finished);

  QPointer<QWidget> contentView_;
  std::shared_ptr<PresentableAsSheetController> sheetController_;
  std::function<void()> completion_;
  QPointer<QWidget> sheetView_;
  // Where the keyboard was when the sheet came.
  QPointer<QWidget> focusBeforeSheet_;
  QPointer<QVariantAnimation> slide_;
  std::chrono::milliseconds slideDuration_ = kSlideDuration;
};
