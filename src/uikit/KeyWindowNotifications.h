#pragma once

#include <QString>
#include <QVariant>

class QWidget;
struct Notification;

// Posts the window key-state notifications on the default notification
// centre: "key window" is the active window here. The notification's object
// is the top-level widget (see object()).
namespace KeyWindowNotifications {

inline const QString kDidBecomeKey = QStringLiteral("NSWindowDidBecomeKeyNotification");
inline const QString kDidResignKey = QStringLiteral("NSWindowDidResignKeyNotification");

// Starts posting; safe to call any number of times, from the main thread.
void install();

// The notification object that stands for `window`.
QVariant object(const QWidget* window);

// The window a notification names, or null when its object is no window.
QWidget* window(const Notification& notification);

}  // namespace KeyWindowNotifications
