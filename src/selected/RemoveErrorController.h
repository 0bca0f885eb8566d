#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "selected/RemoveErrorPopoverContentView.h"

class AttributedTextField;

// The failure popover's content: one centred text, 250 pixels wide for a
// short text and 440 for a long one.
//
// The text is shown as it is: it is escaped before it goes through the
// styler, so that a file name quoted in an error ("<b>", "&lt;") shows
// literally instead of being read as markup.
class RemoveErrorController : public QObject {
  Q_OBJECT

 public:
  static constexpr int kShortWidth = 250;
  static constexpr int kLongWidth = 440;
  // Texts of at least this many user-perceived characters take the long
  // width.
  static constexpr int kLongTextLength = 120;

  explicit RemoveErrorController(QObject* parent = nullptr);
  ~RemoveErrorController() override;

  // Builds the view ("RemoveErrorController": the content view with the
  // text field) once; the outlets are connected afterwards.
  void loadView();
  // Null until loadView(); the controller does not own it once it sits in
  // a popover.
  RemoveErrorPopoverContentView* view() const { return view_; }

  QPointer<AttributedTextField> descriptionTextField;

  // The text's width: the width of the text field, which its layout keeps.
  int descriptionWidth() const;
  void setDescription(const QString& text);
  // Closes the window that holds the view (the popover), if there is one.
  void close();
  void closeButtonPressed() { close(); }

  // The text without its trailing line feeds; other trailing white space
  // stays.
  static QString trimmedDescription(const QString& text);
  // The width a text of that content takes.
  static int descriptionWidthFor(const QString& trimmedText);
  // Characters as the user sees them: a letter with its combining marks, or
  // an emoji sequence, counts once.
  static int userPerceivedLength(const QString& text);

 private:
  QPointer<RemoveErrorPopoverContentView> view_;
};
