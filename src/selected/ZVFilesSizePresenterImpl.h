#pragma once

#include <QColor>
#include <QString>

#include "selected/ZVFilesSizePresenter.h"
#include "selected/ZVFilesSizeViewController.h"

class QWidget;

// One footer half with its view, made at once. A field whose view a footer
// has already deleted reads as empty and ignores writes.
class ZVFilesSizePresenterImpl : public ZVFilesSizePresenter {
 public:
  ZVFilesSizePresenterImpl();

  ZVFilesSizeViewController& vc() { return vc_; }
  const ZVFilesSizeViewController& vc() const { return vc_; }
  QWidget* view() const { return vc_.view(); }
  // The unit caption, "File" at first; the footer does not read it.
  const QString& metrix() const { return metrix_; }
  void setMetrix(const QString& metrix) { metrix_ = metrix; }

  AttributedString valueAttributedString() const override;
  void setValueAttributedString(const AttributedString& value) override;
  AttributedString metrixAttributedString() const override;
  void setMetrixAttributedString(const AttributedString& value) override;
  AttributedString stateAttributedString() const override;
  void setStateAttributedString(const AttributedString& value) override;

  // Text colour of the value, the unit and the state line.
  void setWithColor(const QColor& color);
  void setValueWithColor(const QColor& color);
  // Text colour of the unit and the state line.
  void setDescriptionWithColor(const QColor& color);

 private:
  ZVFilesSizeViewController vc_;
  QString metrix_;
};
