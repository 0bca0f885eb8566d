#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The panel in which the user picks the folder that receives moved or
// copied items: one existing folder, no files.
namespace SelectedFolderPanel {

// Runs the panel modally with the message as its title and the confirm
// button's title, opening in `startFolder`; the chosen folder as raw bytes,
// none when cancelled.
std::optional<QByteArray> chooseFolder(const QString& message, const QString& confirmTitle,
                                       const QByteArray& startFolder);

}  // namespace SelectedFolderPanel
