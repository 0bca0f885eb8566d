#pragma once

#include "lists/FilePreviewItem.h"
#include "shell/QuickLookPreviewPanelDataSource.h"
#include "shell/QuickLookPreviewPanelDelegate.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <vector>

class FileSystemItem;
class QuickLookPreviewPanel;
class QWidget;

// Feeds the shared preview panel with the items to preview and answers its
// questions while it controls it. The main window controller is one; the
// diagram, the lists and the Selected list fill its items and open or close
// the panel. Key presses in the panel go to the focused view of the main
// window, so arrow keys move the selection the panel follows.
class QuickLookController : public QObject,
                            public QuickLookPreviewPanelDataSource,
                            public QuickLookPreviewPanelDelegate {
  Q_OBJECT

 public:
  explicit QuickLookController(QObject* parent = nullptr);
  ~QuickLookController() override;

  // A process-wide controller; the views use the main window's instead.
  static QuickLookController& sharedQuickLookController();
  // Whether the shared panel exists and is visible; asking does not make it.
  static bool isVisible();
  // The window whose focused view gets the panel's key presses: the
  // application delegate's main window unless set.
  static void setMainWindowProvider(std::function<QWidget*()> provider);

  QuickLookPreviewPanel* previewPanel() const;
  const std::vector<FilePreviewItem>& previewItems() const { return items_; }
  // The addresses of the items, in order.
  std::vector<QUrl> items() const;

  void showPreviewPanel();
  void closePreviewPanel();
  void setPreviewItem(const QUrl& item);
  void setPreviewItem(const FilePreviewItem& item);
  // Replaces the items and has the controlled panel show them.
  void setPreviewItems(const std::vector<QUrl>& items);
  void setPreviewItems(std::vector<FilePreviewItem> items);
  // One file, previewed in full.
  void setFileItemByPath(const QString& path);
  // Items of the tree, then plain paths; an item whose content lies in the
  // cloud is not loaded and says so in its title.
  void setFileItems(const std::vector<const FileSystemItem*>& items, const QStringList& paths);

  virtual bool acceptsPreviewPanelControl(QuickLookPreviewPanel& panel);
  virtual void beginPreviewPanelControl(QuickLookPreviewPanel& panel);
  virtual void endPreviewPanelControl(QuickLookPreviewPanel& panel);

  int numberOfPreviewItemsInPreviewPanel(QuickLookPreviewPanel& panel) override;
  std::optional<QUrl> previewItemAtIndex(QuickLookPreviewPanel& panel, int index) override;
  QString previewItemTitleAtIndex(QuickLookPreviewPanel& panel, int index) override;
  bool previewPanelHandleEvent(QuickLookPreviewPanel& panel, QEvent* event) override;
  QImage transitionImageForPreviewItem(QuickLookPreviewPanel& panel, const QUrl& item) override;

 private:
  // The item at `index` while `panel` is the controlled one, else null.
  const FilePreviewItem* itemAt(const QuickLookPreviewPanel& panel, int index) const;

  QPointer<QuickLookPreviewPanel> previewPanel_;
  std::vector<FilePreviewItem> items_;
};
