/*
 * Shows sheets one at a time on each parent: the first entry of a parent's queue is the one shown,
 * the others wait. enqueue() presents a sheet that finds the queue empty, sheetDidEnd() takes an
 * ended one out and presents the next, and a parent's destruction empties its queue. The manager
 * must be owned by a shared pointer, since it hands itself out as listener.
 */
#include "uikit/SheetsManager.h"

#include <algorithm>

const std::shared_ptr<SheetsManager>& SheetsManager::shared() {
  static const std::shared_ptr<SheetsManager> manager = std::make_shared<SheetsManager>();
  return manager;
}

SheetsManager::~SheetsManager() {
  for (auto& [key, record] : sheetsToBePresented_) QObject::disconnect(record.parentDestroyed);
}

std::shared_ptr<SheetsManager::Queue> SheetsManager::queue(const QWidget& parent) const {
  const auto found = sheetsToBePresented_.find(&parent);
  return found == sheetsToBePresented_.end() ? nullptr : found->second.queue;
}

std::shared_ptr<SheetsManager::Queue> SheetsManager::queueFor(QWidget& parent) {
  Record& record = sheetsToBePresented_[&parent];
  if (!record.queue) {
    record.parent = &parent;
    record.queue = std::make_shared<Queue>();
    // By the time the signal comes the parent is being destroyed, so the pointer serves only as a
    // map key.
    const QObject* key = &parent;
    const std::weak_ptr<SheetsManager> weak = weak_from_this();
    record.parentDestroyed = QObject::connect(&parent, &QObject::destroyed, [weak, key] {
      if (const auto manager = weak.lock()) manager->parentDestroyed(key);
    });
  }
  return record.queue;
}

void SheetsManager::enqueue(std::shared_ptr<PresentableSheet> sheet, QWidget& parent) {
  if (!sheet) return;
  // A sheet queued from within parentWindowDidGoAway() would otherwise start a new queue on the
  // dying parent.
  if (parentsGoingAway_.contains(&parent)) {
    sheet->parentWindowDidGoAway();
    return;
  }
  const std::shared_ptr<Queue> queue = queueFor(parent);
  queue->source().append(sheet);
  // Listening to every entry lets a waiting sheet that ends leave the queue.
  sheet->listeners().add(shared_from_this());
  // The entry is appended and listened to before it is presented, so that sheetDidEnd() finds it
  // even if it ends within present().
  if (queue->source().size() == 1) sheet->present(parent);
}

void SheetsManager::sheetDidEnd(PresentableSheet& sheet) {
  sheet.listeners().remove(this);
  for (auto& [key, record] : sheetsToBePresented_) {
    QList<std::shared_ptr<PresentableSheet>>& entries = record.queue->source();
    const auto position = std::find_if(entries.begin(), entries.end(),
                                       [&sheet](const auto& entry) { return entry.get() == &sheet; });
    if (position == entries.end()) continue;
    // With A shown and B and C waiting, the end of B presents nothing; the end of A then presents
    // C.
    const bool wasShown = position == entries.begin();
    // Keeps the sheet alive after its entry is erased, which may have been its last owner.
    const std::shared_ptr<PresentableSheet> ended = *position;
    entries.erase(position);
    const QObject* parentKey = key;
    if (entries.isEmpty()) {
      dropQueue(parentKey);
    } else if (wasShown && record.parent) {
      const std::shared_ptr<PresentableSheet> next = entries.first();
      next->present(*record.parent);
    }
    // present() may have changed the map, so the loop must not go on.
    return;
  }
}

void SheetsManager::dropQueue(const QObject* key) {
  const auto found = sheetsToBePresented_.find(key);
  if (found == sheetsToBePresented_.end()) return;
  QObject::disconnect(found->second.parentDestroyed);
  sheetsToBePresented_.erase(found);
}

void SheetsManager::parentDestroyed(const QObject* key) {
  // Taken out of the map before the entries are told, so a sheet that reports its end meanwhile
  // finds no queue and no successor is presented.
  auto node = sheetsToBePresented_.extract(key);
  if (node.empty()) return;
  parentsGoingAway_.insert(key);
  const QList<std::shared_ptr<PresentableSheet>> entries = node.mapped().queue->source();
  node.mapped().queue->source().clear();
  for (const std::shared_ptr<PresentableSheet>& entry : entries) {
    entry->listeners().remove(this);
    entry->parentWindowDidGoAway();
  }
  // A later widget may get the same address and must be able to queue sheets.
  parentsGoingAway_.erase(key);
}
