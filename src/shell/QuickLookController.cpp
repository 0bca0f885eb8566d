#include "shell/QuickLookController.h"

#include "shell/QuickLookPreviewPanel.h"
#include "shell/p1AppDelegate.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>

namespace {

std::function<QWidget*()>& mainWindowProvider() {
  static std::function<QWidget*()> provider = []() -> QWidget* {
    p1AppDelegate* delegate = p1AppDelegate::shared();
    return delegate ? delegate->window() : nullptr;
  };
  return provider;
}

}  // namespace

QuickLookController::QuickLookController(QObject* parent) : QObject(parent) {}

QuickLookController::~QuickLookController() {
  if (previewPanel_ && previewPanel_->currentController() == this) previewPanel_->updateController(nullptr);
}

QuickLookController& QuickLookController::sharedQuickLookController() {
  static auto* controller = new QuickLookController();
  return *controller;
}

bool QuickLookController::isVisible() {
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

void QuickLookController::setPreviewItem(const QUrl& item) { setPreviewItems({item}); }

void QuickLookController::setPreviewItems(const std::vector<QUrl>& items) {
  items_ = items;
  if (previewPanel_) previewPanel_->reloadData();
}

bool QuickLookController::acceptsPreviewPanelControl(QuickLookPreviewPanel&) { return true; }

void QuickLookController::beginPreviewPanelControl(QuickLookPreviewPanel& panel) {
  previewPanel_ = &panel;
  panel.setDelegate(this);
  panel.setDataSource(this);
}

void QuickLookController::endPreviewPanelControl(QuickLookPreviewPanel& panel) {
  if (panel.delegate() == this) panel.setDelegate(nullptr);
  if (panel.dataSource() == this) panel.setDataSource(nullptr);
  previewPanel_ = nullptr;
}

int QuickLookController::numberOfPreviewItemsInPreviewPanel(QuickLookPreviewPanel& panel) {
  return &panel == previewPanel_ ? static_cast<int>(items_.size()) : 0;
}

std::optional<QUrl> QuickLookController::previewItemAtIndex(QuickLookPreviewPanel& panel, int index) {
  if (&panel != previewPanel_ || index < 0 || index >= static_cast<int>(items_.size())) return std::nullopt;
  return items_[static_cast<size_t>(index)];
}

bool QuickLookController::previewPanelHandleEvent(QuickLookPreviewPanel&, QEvent* event) {
  if (!event || event->type() != QEvent::KeyPress) return false;
  QWidget* window = mainWindowProvider() ? mainWindowProvider()() : nullptr;
  if (!window) return true;
  QWidget* target = window->focusWidget() ? window->focusWidget() : window;
  const auto* key = static_cast<QKeyEvent*>(event);
  QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                 static_cast<ushort>(key->count()));
  QCoreApplication::sendEvent(target, &copy);
  return true;
}

QImage QuickLookController::transitionImageForPreviewItem(QuickLookPreviewPanel&, const QUrl& item) {
  if (!item.isLocalFile()) return QImage();
  const QIcon icon = QFileIconProvider().icon(QFileInfo(item.toLocalFile()));
  return icon.pixmap(QSize(128, 128)).toImage();
}
