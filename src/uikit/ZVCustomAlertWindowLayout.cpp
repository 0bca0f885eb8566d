/*
 * Creates the alert's widgets once, ties them together with constraints and then has a solver
 * place them one after another. load() makes the window and its background first, then the icon
 * and texts, then the buttons, and ends with relayout(). Many constants start at 0 and their
 * constraints are handed out in the outlets struct, so its holder can set icon size, text offsets
 * and button widths later and run relayout() again.
 */
#include "uikit/ZVCustomAlertWindowLayout.h"

#include "uikit/AlertSuppressionCheckbox.h"
#include "uikit/AlertWindowCanBecomeKeyWindow.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ButtonImagePosition.h"
#include "uikit/HoverCustomButton.h"
#include "uikit/IsMouseOver.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/LayoutConstraintSolver.h"

#include <QLabel>
#include <QPushButton>

namespace ZVCustomAlertWindowLayout {
namespace {

using A = LayoutAttribute;

// Only a starting size, set before the children are placed so that the first pass has window edges
// to measure from.
constexpr int kStartWidth = 642;
constexpr int kStartHeight = 172;

// Reads as: first attribute = second attribute + constant. A gap to the right or bottom edge
// therefore takes a positive constant when the window comes first and a negative one when the view
// does: window right = button right + 24 and label right = window right - 24 both leave 24 free.
LayoutConstraint* tie(QWidget* first, A firstAttribute, QWidget* second, A secondAttribute, double constant = 0) {
  auto* constraint = new LayoutConstraint(first, firstAttribute, second, secondAttribute, 1.0, constant);
  constraint->setActive(true);
  return constraint;
}

LayoutConstraint* fix(QWidget* view, A attribute, double constant) {
  return tie(view, attribute, nullptr, A::notAnAttribute, constant);
}

template <typename View>
View* makeView(QWidget* window) {
  auto* view = new View(window);
  LayoutConstraint::setTranslatesAutoresizingMaskIntoConstraints(*view, false);
  return view;
}

// Sets only the height and the bottom edge; placeButtons() adds the right edge and the width,
// which differ per button. In a window 172 high the button spans y 124 to 156.
HoverCustomButton* makeResponseButton(QWidget* window) {
  auto* button = makeView<HoverCustomButton>(window);
  button->setImagePosition(ButtonImagePosition::imageOverlaps);
  button->setAlignment(ButtonParagraphStyle::Alignment::center);
  button->awakeFromNib();
  fix(button, A::height, kButtonHeight);
  tie(window, A::bottom, button, A::bottom, kButtonsBottomMargin);
  return button;
}

QAbstractButton* makeKeyButton(QWidget* window) {
  auto* button = new QPushButton(window);
  // Hidden, without area or focus, the button cannot be reached by pointer or Tab, yet it still
  // emits clicked() when code clicks it.
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(0, 0, 0, 0);
  button->hide();
  return button;
}

// Shows the text on the window's own background, with a vertical scroll bar
// only when the text is taller than the view.
QScrollArea* makeTextScrollView(QWidget* window) {
  auto* view = makeView<QScrollArea>(window);
  view->setFrameShape(QFrame::NoFrame);
  // Lets the label follow the viewport's width so that its text wraps there. With a label that
  // kept its own size, long lines could run past the edge with no horizontal bar to reach them.
  view->setWidgetResizable(true);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view->setAutoFillBackground(false);
  // The viewport is a widget of its own and could still fill its background if only the scroll
  // area were told not to.
  view->viewport()->setAutoFillBackground(false);
  return view;
}

// The texts hang on the icon: the message starts at its right edge, and the checkbox and the
// scroll view take their left edge from the message. Widening the icon thus moves them all.
void placeContent(ZVCustomAlertWindowOutlets& o) {
  QWidget* w = o.window;
  o.iconImageView = makeView<QLabel>(w);
  o.iconImageView->setScaledContents(true);
  o.iconLeftConstraint = tie(o.iconImageView, A::left, w, A::left);
  o.iconTopConstraint = tie(o.iconImageView, A::top, w, A::top);
  o.iconWidthConstraint = fix(o.iconImageView, A::width, 0);
  o.iconHeightConstraint = fix(o.iconImageView, A::height, 0);

  o.messageTextLabel = makeView<AttributedTextField>(w);
  o.titleTopConstraint = tie(o.messageTextLabel, A::top, w, A::top);
  // Off until a window sets it: without it the label is as high as its
  // text at the width it had before.
  o.messageHeightConstraint = fix(o.messageTextLabel, A::height, 0);
  o.messageHeightConstraint->setActive(false);
  o.textLeftConstraint = tie(o.messageTextLabel, A::left, o.iconImageView, A::right);
  tie(o.messageTextLabel, A::right, w, A::right, -kEdgeMargin);

  o.suppressionButton = makeView<AlertSuppressionCheckbox>(w);
  tie(o.suppressionButton, A::left, o.messageTextLabel, A::left);
  o.checkboxBottomConstraint = tie(w, A::bottom, o.suppressionButton, A::bottom);

  o.informativeTextScrollView = makeTextScrollView(w);
  // Needs no parent here, because setWidget() below takes ownership of it.
  o.informativeTextLabel = new AttributedTextField;
  QSizePolicy wrapping(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Makes the scroll area ask the label how high its text is at the given width; this is how it
  // learns that wrapped text needs scrolling.
  wrapping.setHeightForWidth(true);
  o.informativeTextLabel->setSizePolicy(wrapping);
  o.informativeTextScrollView->setWidget(o.informativeTextLabel);
  // The scroll view makes its content fill its background: the text stands
  // on the window's own.
  o.informativeTextLabel->setAutoFillBackground(false);
  QScrollArea* text = o.informativeTextScrollView;
  o.textTopConstraint = tie(text, A::top, o.messageTextLabel, A::bottom);
  tie(text, A::left, o.messageTextLabel, A::left);
  tie(text, A::right, o.messageTextLabel, A::right);
  // With top and bottom both tied, the view gets the height left between message and checkbox, so
  // a long text scrolls instead of pushing the checkbox down.
  o.checkboxTopConstraint = tie(text, A::bottom, o.suppressionButton, A::top);
}

// The row is chained from the right: the third button hangs on the window, the second on the
// third, the first on the second. In a window 642 wide, a third button of width 80 spans x 538 to
// 618 and the second ends at 530. A button of width 0 still keeps its gap of 8.
void placeButtons(ZVCustomAlertWindowOutlets& o) {
  QWidget* w = o.window;
  o.thirdButton = makeResponseButton(w);
  o.secondButton = makeResponseButton(w);
  o.firstButton = makeResponseButton(w);
  tie(w, A::right, o.thirdButton, A::right, kEdgeMargin);
  tie(o.secondButton, A::right, o.thirdButton, A::left, -kButtonSpacing);
  tie(o.firstButton, A::right, o.secondButton, A::left, -kButtonSpacing);
  o.firstButtonWidthLayoutConstraint = fix(o.firstButton, A::width, 0);
  o.secondButtonWidthLayoutConstraint = fix(o.secondButton, A::width, 0);
  o.thirdButtonWidthLayoutConstraint = fix(o.thirdButton, A::width, 0);

  o.readMoreButton = makeView<CustomButton>(w);
  o.readMoreButton->awakeFromNib();
  tie(o.readMoreButton, A::left, w, A::left, kEdgeMargin);
  tie(o.readMoreButton, A::centerY, o.firstButton, A::centerY);

  o.escButton = makeKeyButton(w);
  o.returnButton = makeKeyButton(w);
}

}  // namespace

ZVCustomAlertWindowOutlets load() {
  ZVCustomAlertWindowOutlets outlets;
  outlets.window = new AlertWindowCanBecomeKeyWindow;
  outlets.window->setFocusPolicy(Qt::StrongFocus);
  outlets.window->resize(kStartWidth, kStartHeight);
  outlets.backgroundContainerView = new QWidget;
  // Added before the other views are made, which keeps it beneath them: Qt stacks later siblings
  // on top.
  IsMouseOver::addToContainer(*outlets.backgroundContainerView, *outlets.window);
  placeContent(outlets);
  placeButtons(outlets);
  relayout(outlets);
  return outlets;
}

void relayout(const ZVCustomAlertWindowOutlets& o) {
  // A view must come after those it is tied to, or it would be placed from their old positions.
  // The checkbox therefore precedes the scroll view that ends above it, and the link button
  // follows the first button whose centre it shares.
  const QList<QWidget*> order = {o.backgroundContainerView, o.iconImageView, o.messageTextLabel,
                                 o.suppressionButton, o.informativeTextScrollView, o.thirdButton,
                                 o.secondButton, o.firstButton, o.readMoreButton};
  for (QWidget* view : order) {
    // A view that has been destroyed arrives here as null and is skipped.
    if (view) LayoutConstraintSolver::layout(view);
  }
}

}  // namespace ZVCustomAlertWindowLayout
