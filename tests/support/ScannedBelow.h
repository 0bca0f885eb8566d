#pragma once

#include <QByteArray>
#include <QList>
#include <memory>

#include "files/FileMoment.h"
#include "rootfiles/ChosenEntry.h"
#include "rootfiles/ScannedEntries.h"

// What a scan reads below an item, as the application hands it to root:
// the scan begins (FileMoment::nextTick, past every time stamped so far),
// then reads the item and every entry below it, links not followed, on the
// item's device, less a folder below it changed since it began with all it
// holds.
namespace ScannedBelow {
// The scan of `path`, beginning now.
std::shared_ptr<const ScannedEntries> now(const QByteArray& path);
// The same read by a scan that began at `began`.
std::shared_ptr<const ScannedEntries> readSince(const QByteArray& path, FileMoment began);
// The scan of `path`, beginning now, as a chosen entry carries it (the
// folder left out).
ChosenEntry::Scan scanOf(const QByteArray& path);
// The words root's trash helper is handed for it: "--scan-began" and
// "--scanned" with their values.
QList<QByteArray> words(const ScannedEntries& scanned);
}  // namespace ScannedBelow
