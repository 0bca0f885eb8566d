/*
 * Keeps the list of files to preview and feeds it to the shared preview panel as its delegate and
 * data source. The item setters all end in the FilePreviewItem overload of setPreviewItems, which
 * replaces the list and reloads the panel if this object controls it. previewPanel_ marks that
 * control: it is set when control begins, cleared when it ends, and item queries from another
 * panel get nothing. Key presses from the panel are passed back to the main window.
 */
#include "shell/QuickLookController.h"

#include "scan/FileSystemItem.h"
#include "shell/QuickLookPreviewPanel.h"
#include "shell/p1AppDelegate.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>

namespace {

// The provider lives in a function-local static, so it is built on first use and can be replaced
// through the returned reference. It may be empty or return null, and callers check for both.
std::function<QWidget*()>& mainWindowProvider() {
  static std::function<QWidget*()> provider = []() -> QWidget* {
    p1AppDelegate* delegate = p1AppDelegate::shared();
    return delegate ? delegate->window() : nullptr;
  };
  return provider;
}

}  // namespace

QuickLookController::QuickLookController(QObject* parent) : QObject(parent) {}

// The panel must not keep a pointer to a destroyed controller, but if another controller has taken
// over by now, it is left in place.
QuickLookController::~QuickLookController() {
  if (previewPanel_ && previewPanel_->currentController() == this) previewPanel_->updateController(nullptr);
}

QuickLookController& QuickLookController::sharedQuickLookController() {
  // Allocated once and not deleted here, so its destructor does not run during static destruction
  // at exit.
  static auto* controller = new QuickLookController();
  return *controller;
}

bool QuickLookController::isVisible() {
  // Existence is tested first, so asking about visibility does not touch the panel before there is
  // one.
  return QuickLookPreviewPanel::sharedPreviewPanelExists() && QuickLookPreviewPanel::sharedPreviewPanel()->isVisible();
}

void QuickLookController::setMainWindowProvider(std::function<QWidget*()> provider) {
  mainWindowProvider() = std::move(provider);
}

QuickLookPreviewPanel* QuickLookController::previewPanel() const { return previewPanel_; }

void QuickLookController::showPreviewPanel() {
  QuickLookPreviewPanel* panel = QuickLookPreviewPanel::sharedPreviewPanel();
  panel->updateController(this);
  // A panel that opens comes up over the main window, not wherever the
  // window system would put a window without a position.
  if (!panel->isVisible()) panel->placeOver(mainWindowProvider() ? mainWindowProvider()() : nullptr);
  panel->makeKeyAndOrderFront();
}

void QuickLookController::closePreviewPanel() {
  if (isVisible()) QuickLookPreviewPanel::sharedPreviewPanel()->orderOut();
}

std::vector<QUrl> QuickLookController::items() const {
  std::vector<QUrl> urls;
  urls.reserve(items_.size());
  for (const FilePreviewItem& item : items_) urls.push_back(item.url());
  return urls;
}

void QuickLookController::setPreviewItem(const QUrl& item) { setPreviewItems(std::vector<QUrl>{item}); }

void QuickLookController::setPreviewItem(const FilePreviewItem& item) {
  setPreviewItems(std::vector<FilePreviewItem>{item});
}

void QuickLookController::setPreviewItems(const std::vector<QUrl>& items) {
  std::vector<FilePreviewItem> previewItems;
  previewItems.reserve(items.size());
  for (const QUrl& url : items) previewItems.emplace_back(url, true, std::nullopt);
  setPreviewItems(std::move(previewItems));
}

void QuickLookController::setPreviewItems(std::vector<FilePreviewItem> items) {
  items_ = std::move(items);
  // Without control of a panel the items just wait in items_ until a panel asks for them.
  if (previewPanel_) previewPanel_->reloadData();
}

void QuickLookController::setFileItemByPath(const QString& path) {
  setPreviewItem(FilePreviewItem(QUrl::fromLocalFile(path), true, std::nullopt));
}

// The result holds the items first and then the paths, each in the given order. Null items are
// skipped, so {a, null, b} with paths {c} gives a, b, c at indexes 0, 1, 2. Cloud-stored items
// carry false and a title of their own; the rest carry true and no title.
void QuickLookController::setFileItems(const std::vector<const FileSystemItem*>& items, const QStringList& paths) {
  std::vector<FilePreviewItem> previewItems;
  previewItems.reserve(items.size() + static_cast<size_t>(paths.size()));
  for (const FileSystemItem* item : items) {
    if (!item) continue;
    const QUrl url = QUrl::fromLocalFile(QFile::decodeName(item->path()));
    if (item->isCloudStored()) {
      previewItems.emplace_back(url, false, FilePreviewItem::cloudStoredTitle(url));
    } else {
      previewItems.emplace_back(url, true, std::nullopt);
    }
  }
  for (const QString& path : paths) previewItems.emplace_back(QUrl::fromLocalFile(path), true, std::nullopt);
  setPreviewItems(std::move(previewItems));
}

bool QuickLookController::acceptsPreviewPanelControl(QuickLookPreviewPanel&) { return true; }

void QuickLookController::beginPreviewPanelControl(QuickLookPreviewPanel& panel) {
  previewPanel_ = &panel;
  panel.setDelegate(this);
  panel.setDataSource(this);
}

// Delegate and data source are cleared only if they still point here, so a controller that has
// already installed itself keeps its place.
void QuickLookController::endPreviewPanelControl(QuickLookPreviewPanel& panel) {
  if (panel.delegate() == this) panel.setDelegate(nullptr);
  if (panel.dataSource() == this) panel.setDataSource(nullptr);
  previewPanel_ = nullptr;
}

int QuickLookController::numberOfPreviewItemsInPreviewPanel(QuickLookPreviewPanel& panel) {
  return &panel == previewPanel_ ? static_cast<int>(items_.size()) : 0;
}

std::optional<QUrl> QuickLookController::previewItemAtIndex(QuickLookPreviewPanel& panel, int index) {
  const FilePreviewItem* item = itemAt(panel, index);
  return item ? item->previewItemURL() : std::nullopt;
}

QString QuickLookController::previewItemTitleAtIndex(QuickLookPreviewPanel& panel, int index) {
  const FilePreviewItem* item = itemAt(panel, index);
  return item ? item->previewItemTitle() : QString();
}

// Returns null for a foreign panel or an index outside the list. The pointer refers into items_
// and is valid only until the next setPreviewItems call.
const FilePreviewItem* QuickLookController::itemAt(const QuickLookPreviewPanel& panel, int index) const {
  if (&panel != previewPanel_ || index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
  return &items_[static_cast<size_t>(index)];
}

// Only key presses are handled; other events return false. A press counts as handled even when
// there is no main window to receive it.
bool QuickLookController::previewPanelHandleEvent(QuickLookPreviewPanel&, QEvent* event) {
  if (!event || event->type() != QEvent::KeyPress) return false;
  QWidget* window = mainWindowProvider() ? mainWindowProvider()() : nullptr;
  if (!window) return true;
  // The window's own focus widget is used because the application's focus may be in the panel;
  // without one, the window itself gets the key.
  QWidget* target = window->focusWidget() ? window->focusWidget() : window;
  const auto* key = static_cast<QKeyEvent*>(event);
  // The receiver gets a copy, so its accepting or ignoring the key does not change the panel's
  // event.
  QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                 static_cast<ushort>(key->count()));
  QCoreApplication::sendEvent(target, &copy);
  return true;
}

QImage QuickLookController::transitionImageForPreviewItem(QuickLookPreviewPanel&, const QUrl& item) {
  // Icons are looked up by local path, so other URLs yield a null image.
  if (!item.isLocalFile()) return QImage();
  const QIcon icon = QFileIconProvider().icon(QFileInfo(item.toLocalFile()));
  return icon.pixmap(QSize(128, 128)).toImage();
}
