#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <optional>

class QLabel;
class QuickLookController;
class QuickLookPreviewPanelDataSource;
class QuickLookPreviewPanelDelegate;
class SimpleQuickLookPreviewView;

// The application's one preview panel: a small window that shows the
// current item of its data source (an image as the image, a text file as
// text, anything else as its icon). The controller that shows it takes
// control of it and becomes its data source and delegate. Escape and Space
// close the panel; every other key press goes to the delegate first.
class QuickLookPreviewPanel : public QWidget {
  Q_OBJECT

 public:
  // The shared panel, made on first use.
  static QuickLookPreviewPanel* sharedPreviewPanel();
  // Whether the shared panel was made; asking does not make it.
  static bool sharedPreviewPanelExists();

  QuickLookPreviewPanelDataSource* dataSource() const { return dataSource_; }
  void setDataSource(QuickLookPreviewPanelDataSource* dataSource) { dataSource_ = dataSource; }
  QuickLookPreviewPanelDelegate* delegate() const { return delegate_; }
  void setDelegate(QuickLookPreviewPanelDelegate* delegate) { delegate_ = delegate; }

  // The controller in control, or none.
  QuickLookController* currentController() const;
  // Hands control to `controller` when it accepts it, after the previous
  // controller gave it up; none leaves the panel without a controller.
  void updateController(QuickLookController* controller);

  void makeKeyAndOrderFront();
  // Centres the panel over `window`, or over its screen when the window is
  // not shown (none: the primary screen).
  void placeOver(const QWidget* window);
  void orderOut();
  // Asks the data source again and shows its current item.
  void reloadData();
  int currentPreviewItemIndex() const { return currentIndex_; }
  void setCurrentPreviewItemIndex(int index);
  const std::optional<QUrl>& currentPreviewItem() const { return currentItem_; }
  // What the panel's title line shows.
  QString currentTitle() const;
  // Waits until the previews being decoded for the panel are done.
  void waitForPreviews();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QuickLookPreviewPanel();
  void showCurrentItem();

  QuickLookPreviewPanelDataSource* dataSource_ = nullptr;
  QuickLookPreviewPanelDelegate* delegate_ = nullptr;
  QPointer<QuickLookController> controller_;
  int currentIndex_ = 0;
  std::optional<QUrl> currentItem_;
  QString currentItemTitle_;
  QLabel* title_;
  SimpleQuickLookPreviewView* preview_;
};
