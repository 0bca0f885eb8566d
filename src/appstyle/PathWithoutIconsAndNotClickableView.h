#pragma once

#include "appstyle/BasicPathControl.h"

#include <QString>
#include <QStringList>

// A one-line path (Documents › Projects › report.pdf) in a list row: plain
// texts without icons. It never takes keyboard focus and never handles a
// click or a right-click itself: both go on to the row under it, so the
// enclosing table selects the row and shows its own menu. The path cell
// decides how the components are spaced and drawn.
class PathWithoutIconsAndNotClickableView : public BasicPathControl {
  Q_OBJECT

 public:
  // Folders of a home whose owner component is left out when it leads the
  // path.
  static const QStringList& homeFolderNames();

  explicit PathWithoutIconsAndNotClickableView(QWidget* parent = nullptr);

  // Shows the path's components, "/" left out; under the folder of the
  // users' homes the leading folder of that tree is left out too.
  void updateItems(const QString& path);
  // Shows the path's components as they are, then shortens them.
  void setURL(const QString& path);
  const QString& URL() const { return url_; }
  // Drops the leading component cell when its title is the user's own name
  // followed by one of the home folder names, or any name followed by
  // "Applications".
  void collapseLeadingComponent();

  QStringList components() const { return pathCell().componentTitles(); }
  // The texts as shown, joined by the separator.
  QString displayedText() const;

  // For tests: the user's short name and the folder holding the homes
  // (with a trailing "/").
  void setUserName(QString name) { userName_ = std::move(name); }
  void setHomesRoot(QString root) { homesRoot_ = std::move(root); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void showComponents(const QStringList& components);

  QString url_;
  QString userName_;
  QString homesRoot_;
};
