#pragma once

#include "appstyle/BasicPathControl.h"

#include <QUrl>
#include <memory>

class PathComponentCell;

// A path bar that shows a file address as a row of components, one
// PathComponentCell each, titled with the desktop's display names (each on
// one line: FileDisplayName::onOneLine) and
// holding the address of its component; a click on a component reports
// that address. Subclasses choose whether cells carry icons.
class ComponentsPathControl : public BasicPathControl {
  Q_OBJECT

 public:
  explicit ComponentsPathControl(QWidget* parent = nullptr);

  const QUrl& URL() const { return url_; }
  // Shows every component of `url` from the root.
  virtual void setURL(const QUrl& url);

  // Every component of `url`, from the root "/".
  virtual void updateWithUrl(const QUrl& url);
  // `base` as one component, then the components of `url` below it. The
  // caller passes an address inside the base.
  virtual void updateWithUrl(const QUrl& url, const QUrl& baseURL);

  // The addresses the cells hold, in order.
  QList<QUrl> componentURLs() const;

 signals:
  void componentClicked(const QUrl& url);

 protected:
  // A cell for the component at `url`.
  virtual std::unique_ptr<PathComponentCell> makeCell(const QUrl& url) const;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void showComponents(const QUrl& url, const QUrl& start, int firstComponent);

  QUrl url_;
};
