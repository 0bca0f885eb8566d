/*
 * Queues sheets per window and shows the first of each queue inside it. beginSheet appends an
 * entry to the window's list and shows it at once when it is alone; endSheet and the shown sheet's
 * watcher both lead to endShownOrWaiting, which removes the entry, shows the next one and then
 * calls the handler. A destroyed window goes through forgetParent instead, which cancels its whole
 * queue. The shared state is one static map from window to list, and a list leaves it with its
 * last entry.
 */
#include "uikit/AttachedSheets.h"

#include "uikit/SheetEndWatcher.h"
#include "uikit/WindowEmbedding.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace AttachedSheets {
namespace {

void forgetParent(const QObject* parentKey);

// Kept on the parent itself, so that it holds before any sheet is begun.
constexpr const char* kTopOffsetProperty = "AttachedSheetsTopOffset";

// One begun sheet. The watcher stays null while the sheet waits, since show makes it.
struct Entry {
  QPointer<QWidget> sheet;
  Handler handler;
  std::unique_ptr<SheetEndWatcher> watcher;
};

// The sheets of one window, the shown one first. Keeps the shown sheet
// in place (sheetOrigin) while either window changes size.
class SheetList : public QObject {
 public:
  explicit SheetList(QWidget& parent) : parent_(&parent) {
    parent.installEventFilter(this);
    const QObject* key = &parent;
    // The connection names no receiver object, so the destructor has to cut it. The key serves
    // only to find the list and is not dereferenced.
    parentDestroyed_ = QObject::connect(&parent, &QObject::destroyed, [key] { forgetParent(key); });
  }
  ~SheetList() override { QObject::disconnect(parentDestroyed_); }

  std::vector<std::unique_ptr<Entry>>& entries() { return entries_; }
  const std::vector<std::unique_ptr<Entry>>& entries() const { return entries_; }
  QWidget* parent() const { return parent_; }

  void centreShownSheet() {
    if (entries_.empty() || !entries_.front()->sheet || !parent_) return;
    QWidget& sheet = *entries_.front()->sheet;
    sheet.move(sheetOrigin(*parent_, sheet.size()));
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The filter sits on the window and on its shown sheet, so a resize of either lands here;
    // moving the sheet is no resize, so centring does not trigger itself.
    if (event->type() == QEvent::Resize) centreShownSheet();
    return false;
  }

 private:
  QPointer<QWidget> parent_;
  QMetaObject::Connection parentDestroyed_;
  std::vector<std::unique_ptr<Entry>> entries_;
};

std::map<const QObject*, std::unique_ptr<SheetList>>& lists() {
  static std::map<const QObject*, std::unique_ptr<SheetList>> all;
  return all;
}

SheetList* listOf(const QWidget& parent) {
  const auto found = lists().find(&parent);
  return found == lists().end() ? nullptr : found->second.get();
}

void endShownOrWaiting(const QObject* parentKey, QWidget* sheet, bool sheetDestroyed, NSModalResponse code);

void show(SheetList& list) {
  Entry& entry = *list.entries().front();
  QWidget& sheet = *entry.sheet;
  WindowEmbedding::embed(*list.parent(), sheet);
  list.centreShownSheet();
  sheet.installEventFilter(&list);
  sheet.setFocus(Qt::OtherFocusReason);
  const QObject* key = list.parent();
  QWidget* watched = &sheet;
  entry.watcher = std::make_unique<SheetEndWatcher>(sheet, [key, watched](bool destroyed) {
    endShownOrWaiting(key, watched, destroyed, ModalResponse::cancel);
  });
}

void forgetParent(const QObject* parentKey) {
  // Leaves the map before any handler runs, so a handler that asks about this window finds no
  // list, and an endSheet from it does nothing.
  auto node = lists().extract(parentKey);
  if (node.empty()) return;
  // Every sheet ends with a cancel, the shown one first; the shown one is
  // taken out of the window before the window's children go.
  std::vector<std::unique_ptr<Entry>> entries = std::move(node.mapped()->entries());
  for (auto& entry : entries) {
    if (entry->watcher) entry->watcher->stop();
    if (entry->sheet) WindowEmbedding::release(*entry->sheet);
  }
  for (auto& entry : entries) {
    if (entry->handler) entry->handler(ModalResponse::cancel);
  }
}

void endShownOrWaiting(const QObject* parentKey, QWidget* sheet, bool sheetDestroyed, NSModalResponse code) {
  const auto found = lists().find(parentKey);
  if (found == lists().end()) return;
  SheetList& list = *found->second;
  auto& entries = list.entries();
  auto position = std::find_if(entries.begin(), entries.end(), [sheet](const auto& entry) {
    return entry->sheet.data() == sheet;
  });
  if (position == entries.end()) return;
  const bool wasShown = position == entries.begin();
  // Moved out first: erasing the entry, or the whole list further down, would otherwise destroy
  // the handler that is still to be called.
  std::unique_ptr<Entry> ended = std::move(*position);
  entries.erase(position);
  if (ended->watcher) ended->watcher->stop();
  if (wasShown && !sheetDestroyed && ended->sheet) {
    ended->sheet->removeEventFilter(&list);
    WindowEmbedding::release(*ended->sheet);
  }
  QWidget* parent = list.parent();
  if (entries.empty()) {
    // This destroys the list, so neither `list` nor `entries` may be used below.
    lists().erase(found);
  } else if (wasShown && parent) {
    show(list);
  }
  // Called last, when the queue is settled: a handler that begins another sheet either queues it
  // behind the one now shown or, with the list gone, has it shown at once.
  if (ended->handler) ended->handler(code);
}

}  // namespace

void beginSheet(QWidget& parent, QWidget& sheet, Handler handler) {
  SheetList* list = listOf(parent);
  if (!list) {
    auto made = std::make_unique<SheetList>(parent);
    list = made.get();
    lists().emplace(&parent, std::move(made));
  }
  auto entry = std::make_unique<Entry>();
  entry->sheet = &sheet;
  entry->handler = std::move(handler);
  list->entries().push_back(std::move(entry));
  // A size of 1 means nothing was attached before; with one sheet shown, the next makes it 2 and
  // waits for endShownOrWaiting.
  if (list->entries().size() == 1) show(*list);
}

void endSheet(QWidget& parent, QWidget& sheet, NSModalResponse code) {
  endShownOrWaiting(&parent, &sheet, false, code);
}

QWidget* attachedSheet(const QWidget& parent) {
  const SheetList* list = listOf(parent);
  // front() needs a list that is not empty: beginSheet adds an entry right after making one.
  return list ? list->entries().front()->sheet.data() : nullptr;
}

QList<QWidget*> sheets(const QWidget& parent) {
  QList<QWidget*> result;
  if (SheetList* list = listOf(parent)) {
    for (const auto& entry : list->entries()) {
      if (entry->sheet) result.append(entry->sheet);
    }
  }
  return result;
}

QWidget* sheetParent(const QWidget& sheet) {
  for (const auto& [key, list] : lists()) {
    const auto& entries = list->entries();
    if (!entries.empty() && entries.front()->sheet == &sheet) return list->parent();
  }
  return nullptr;
}

void setSheetTopOffset(QWidget& parent, std::optional<int> offset) {
  // An invalid QVariant removes the dynamic property, so no offset stays distinct from an offset
  // of 0.
  parent.setProperty(kTopOffsetProperty, offset ? QVariant(*offset) : QVariant());
  if (SheetList* list = listOf(parent)) list->centreShownSheet();
}

std::optional<int> sheetTopOffset(const QWidget& parent) {
  const QVariant offset = parent.property(kTopOffsetProperty);
  if (!offset.isValid()) return std::nullopt;
  return offset.toInt();
}

QPoint sheetOrigin(const QWidget& parent, const QSize& sheetSize) {
  QPoint origin = WindowEmbedding::centredOrigin(parent.size(), sheetSize);
  // Only y is replaced: with an offset of 22 the sheet keeps its centred x and starts at y 22,
  // whatever its height.
  if (const std::optional<int> top = sheetTopOffset(parent)) origin.setY(*top);
  return origin;
}

}  // namespace AttachedSheets
