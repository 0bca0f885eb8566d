/*
 * Begins sheets by wrapping a widget as a presentable sheet and handing it to the shared queue of
 * its parent, or by attaching it directly. Ending takes one of two routes, depending on whether
 * AttachedSheets knows a parent for the sheet. The search for the innermost sheet walks attached
 * sheets and child windows alike.
 */
#include "uikit/TabsSheets.h"

#include "runtime/NotificationCenter.h"
#include "uikit/AttachedSheets.h"
#include "uikit/ChildWindows.h"
#include "uikit/KeyWindowNotifications.h"
#include "uikit/PresentableSheetFactory.h"
#include "uikit/SheetsManager.h"
#include "uikit/WindowPresentableSheet.h"

#include <QWidget>

namespace Tabs {
namespace {

// Recurses through zv_topSheet until a window has nothing over it; that window is the innermost
// one.
QWidget* selfOrInnerSheet(QWidget* sheet) {
  QWidget* inner = zv_topSheet(*sheet);
  return inner ? inner : sheet;
}

}  // namespace

void zv_beginSheetCompletionHandler(QWidget& parent, QWidget& sheet, std::function<void(NSModalResponse)> handler) {
  SheetsManager::shared()->enqueue(
      PresentableSheetFactory::makeSheet(std::make_shared<WindowPresentableSheet>(sheet), std::move(handler)), parent);
}

void zv_beginSheetCompletion(QWidget& parent, QWidget& sheet, std::function<void()> completion) {
  SheetsManager::shared()->enqueue(PresentableSheetFactory::makeWindowSheet(sheet, std::move(completion)), parent);
}

void zv_beginSheet(QWidget& parent, QWidget& sheet) {
  zv_beginSheetCompletion(parent, sheet, nullptr);
}

void baseBeginCustomSheetModalFor(QWidget& sheet, QWidget& parent, std::function<void(NSModalResponse)> handler) {
  AttachedSheets::beginSheet(parent, sheet, std::move(handler));
}

void zv_endSheet(QWidget& sheet) {
  endSheetOrRequestClose(sheet, std::nullopt);
}

void zv_endSheet(QWidget& sheet, NSModalResponse returnCode) {
  endSheetOrRequestClose(sheet, returnCode);
}

void endSheetOrRequestClose(QWidget& sheet, std::optional<NSModalResponse> returnCode) {
  if (QWidget* parent = AttachedSheets::sheetParent(sheet)) {
    // A sheet ended without a code reports ModalResponse::stop to its handler.
    AttachedSheets::endSheet(*parent, sheet, returnCode.value_or(ModalResponse::stop));
    return;
  }
  NotificationCenter::defaultCenter().post(zv_shouldBeClosedNotification, KeyWindowNotifications::object(&sheet));
}

// The first source that has something wins: the attached sheet, then the first listed sheet, then
// the last child window. With B attached to A and C a child window of B, the search from A returns
// C; from C it returns null.
QWidget* zv_topSheet(const QWidget& window) {
  if (QWidget* attached = AttachedSheets::attachedSheet(window)) return selfOrInnerSheet(attached);
  const QList<QWidget*> waiting = AttachedSheets::sheets(window);
  if (!waiting.isEmpty()) return selfOrInnerSheet(waiting.first());
  const QList<QWidget*> children = ChildWindows::childWindows(window);
  if (children.isEmpty()) return nullptr;
  return selfOrInnerSheet(children.last());
}

QWidget& zv_topSheetSelfIfNoSheets(QWidget& window) {
  QWidget* top = zv_topSheet(window);
  return top ? *top : window;
}

bool zv_hasAnySheet(const QWidget& window) {
  return zv_topSheet(window) != nullptr;
}

}  // namespace Tabs
