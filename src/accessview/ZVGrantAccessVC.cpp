/*
 * Builds a two-column access panel and places its parts by its own arithmetic, with no layout
 * engine behind the constraints. setConfigurator stores the configuration and apply carries it
 * into the widgets, copies the layout's numbers into constraints_ and ends in layoutViews, which
 * turns them into geometry. A resize or show of the view reruns only layoutViews, so whatever
 * affects positions has to be in constraints_ or in the widgets by then. Presses on the link and
 * the action button go back out through the actions in configurator_.
 */
#include "accessview/ZVGrantAccessVC.h"

#include "access/SecurityAndPrivacyAccessManager.h"
#include "accessview/GrantFDAccessViewFacade.h"
#include "accessview/ZVCustomLinkButton.h"
#include "desktop/DesktopOpener.h"
#include "foundation/MacOSVersion.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ButtonParagraphStyle.h"
#include "uikit/ColoredView.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/ViewPinning.h"

#include <QEvent>
#include <algorithm>

namespace {

// The note for systems without the permission, across the view.
constexpr int kNoAccessNeededMargin = 20;
// The action button's height when its look gives none.
constexpr int kActionButtonFallbackHeight = 40;

// Without a style the text is used plain, with no format ranges.
AttributedString styled(const std::shared_ptr<const AttributedStringGenerator>& style, const QString& text) {
  return style ? style->convert(text) : AttributedString{text, {}};
}

// A constraint switched off counts as 0: a leading distance of 40 that is inactive puts its item
// at x 0.
double constantIfActive(const ZVGrantAccessVC::Constraint& constraint) {
  return constraint.active ? constraint.constant : 0;
}

}  // namespace

// The order matters: viewDidLoad works on the widgets that loadView makes.
ZVGrantAccessVC::ZVGrantAccessVC() {
  loadView();
  viewDidLoad();
}

// A view its owner never placed goes with the panel; a placed one is the
// owner's, and so is one the panel lives in.
ZVGrantAccessVC::~ZVGrantAccessVC() {
  // When the view is the panel's parent, this destructor can be running as part of the view's own,
  // and deleting the view here would destroy it twice.
  if (view_ && !view_->parent() && parent() != view_) delete view_.data();
}

void ZVGrantAccessVC::loadView() {
  auto* root = new ColoredView;
  view_ = root;
  root->installEventFilter(this);
  // Siblings made later lie on top, so logoBackgroundView_ covers imageContainer_, whose rectangle
  // it shares. logoViewContainer_ is a child of the background, so it hides and moves with it.
  imageContainer_ = new QWidget(root);
  logoBackgroundView_ = new ColoredView(root);
  logoViewContainer_ = new QWidget(logoBackgroundView_);
  rightContainer_ = new QWidget(root);
  titleField_ = new AttributedTextField(rightContainer_);
  descriptionField_ = new AttributedTextField(rightContainer_);
  instructionBtn_ = new ZVCustomLinkButton(rightContainer_);
  actionBtn_ = new HoverCustomButton(rightContainer_);
  actionBtn_->setImagePosition(ButtonImagePosition::imageOverlaps);
  // The title in the middle of the button's face.
  actionBtn_->setAlignment(ButtonParagraphStyle::Alignment::center);
  actionBtn_->setUseCursor(QCursor(Qt::PointingHandCursor));
  actionBtn_->awakeFromNib();
  noAccessNeededField_ = new AttributedTextField(root);
  noAccessNeededField_->hide();
  connect(instructionBtn_, &QAbstractButton::clicked, this, [this] { linkButtonPressed(); });
  connect(actionBtn_, &QAbstractButton::clicked, this, [this] { actionButtonPressed(); });
}

void ZVGrantAccessVC::viewDidLoad() {
  if (auto* colored = qobject_cast<ColoredView*>(view_.data())) colored->setBackgroundColor(QColor(Qt::transparent));
  apply(configurator_);
  // The centring constraints start switched off, so leading distances place the right column until
  // simplifiedLayoutConfigurator turns centring on.
  constraints_.titleCenterConstraint.active = false;
  constraints_.linkBtnCenterConstraint.active = false;
  constraints_.activeButtonCenterConstraint.active = false;
}

void ZVGrantAccessVC::setConfigurator(std::optional<Configurator> configurator) {
  // Stored before it is applied, because simplifiedLayoutConfigurator reads configurator_ and not
  // the argument of apply.
  configurator_ = std::move(configurator);
  apply(configurator_);
}

// An empty configuration leaves the panel showing what it showed before.
void ZVGrantAccessVC::apply(const std::optional<Configurator>& configurator) {
  if (!configurator || !view_) return;
  const Configurator& c = *configurator;
  // Has to come before instructionBtn_->setTitle below: setup does not restyle the present title,
  // so the other way round the link would be drawn in the former style.
  instructionBtn_->setup(c.linkBtnStyle, c.linkBtnColor, c.linkBtnURL);
  // A link with nowhere to go shows so.
  instructionBtn_->setEnabled(c.linkBtnAction || c.linkBtnURL.has_value());
  // The simplified layout falls back to the ordinary title when it has none of its own.
  const QString title = c.useSimplifiedLayout ? c.titleStringSimplified.value_or(c.titleString) : c.titleString;
  titleField_->setAttributedStringValue(styled(c.titleStyle, title));
  descriptionField_->setAttributedStringValue(styled(c.descriptionStyle, c.descriptionString));
  // Without a style the button keeps the look it had.
  if (c.actionBtnStyle) actionBtn_->apply(*c.actionBtnStyle);
  actionBtn_->setWithImage(c.actionButtonImgSet.image, c.actionButtonImgSet.hoverImage,
                           c.actionButtonImgSet.alternativeImage);
  actionBtn_->setTitle(c.btnTitle);
  instructionBtn_->setTitle(c.linkString);
  // The illustration is made only when the logo is hidden, since the two take the same place on
  // the left.
  if (c.hideLogoView) {
    QWidget* illustration = GrantFDAccessViewFacade::helpViewController(c.grantAccessHelpViewConfig);
    place(leftView_, illustration, imageContainer_);
    grantAccessHelpViewController_ = illustration;
  }
  logoBackgroundView_->setHidden(c.hideLogoView);
  noAccessNeededField_->setAttributedStringValue(styled(c.noAccessNeededStyle, c.noAccessNeededString));
  // The simplified branch does more than return numbers: it also switches constraints on and off
  // and shows or hides the description.
  applyLayoutConfigurator(c.useSimplifiedLayout ? simplifiedLayoutConfigurator() : c.layoutConfigurator);
  actionBtn_->setHidden(c.hideActionButton);
  if (c.logoViewConfigurator) applyLogoViewConfigurator(*c.logoViewConfigurator);
  updateVisibilityForSystemVersion();
  // Comes last because the positions depend on the texts, the styles, the constraints and whether
  // the description is hidden.
  layoutViews();
}

// Copies only the constants; which constraints are active is decided elsewhere.
void ZVGrantAccessVC::applyLayoutConfigurator(const LayoutConfigurator& layout) {
  Constraints& k = constraints_;
  k.leftContainerWidth.constant = layout.leftContainerWidth;
  k.leftContainerHeight.constant = layout.leftContainerHeight;
  k.distanceBetweenContainersConstraint.constant = layout.distanceBetweenContainers;
  k.leftContainerTopConstraint.constant = layout.leftContainerTopDistance;
  k.leftContainerLeadingConstraint.constant = layout.leftContainerLeadingDistance;
  k.rightContainerTopConstraint.constant = layout.rightContainerTopDistance;
  // A given width is added to the list and layoutViews reads the last one, so the newest wins, and
  // it takes precedence over the trailing distance.
  if (layout.rightContainerWidth && rightContainer_) k.rightContainerWidthConstraints.push_back(*layout.rightContainerWidth);
  k.titleTrailing.constant = layout.titleTrailing;
  k.descriptionTrailingConstraint.constant = layout.descriptionTrailing;
  k.descriptionTopConstraint.constant = layout.descriptionTopDistance;
  k.linkBtnTopConstraint.constant = layout.linkBtnTopDistance;
  k.actionBtnTopConstraint.constant = layout.actionBtnTopDistance;
  k.linkBtnLeadingConstraint.constant = layout.linkBtnLeadingDistance;
  k.actionBtnLeadingConstraint.constant = layout.actionBtnLeadingDistance;
  k.titleLeadingConstraint.constant = layout.titleLeadingDistance;
  k.descriptionLeadingConstraint.constant = layout.descriptionLeadingDistance;
  k.leftContainerBottomConstraint.constant = layout.leftContainerBottomDistance;
  k.rightContainerTrailingConstraint.constant = layout.rightContainerTrailingDistance;
  k.activeButtonWidthConstraint.constant = layout.activeButtonWidth;
}

ZVGrantAccessVC::LayoutConfigurator ZVGrantAccessVC::simplifiedLayoutConfigurator() {
  // A hidden action button is taken to mean that access has been granted, and the two states are
  // laid out differently below.
  const bool granted = configurator_ && configurator_->hideActionButton;
  // Only the confirmation is worth reading here; the steps are not shown.
  descriptionField_->setHidden(!granted);
  constraints_.titleCenterConstraint.active = true;
  constraints_.titleLeadingConstraint.active = false;
  // Once granted, the link stands at its leading distance under the description. Before that it is
  // centred and, with its top constraint off, moves up to where the hidden description would
  // begin.
  constraints_.linkBtnCenterConstraint.active = !granted;
  constraints_.linkBtnLeadingConstraint.active = granted;
  constraints_.activeButtonCenterConstraint.active = true;
  constraints_.actionBtnLeadingConstraint.active = false;
  constraints_.linkBtnTopConstraint.active = granted;

  LayoutConfigurator layout;
  // With a left column 0 wide, no gap and no leading distance, the right column starts at the left
  // edge of the canvas.
  layout.leftContainerWidth = 0;
  layout.leftContainerHeight = 351;
  layout.distanceBetweenContainers = 0;
  layout.rightContainerTopDistance = granted ? 37 : 46;
  layout.leftContainerTopDistance = 0;
  layout.leftContainerLeadingDistance = 0;
  layout.titleTrailing = 50;
  layout.descriptionTrailing = 200;
  layout.descriptionTopDistance = 12;
  layout.linkBtnTopDistance = 2;
  layout.actionBtnTopDistance = 17;
  layout.linkBtnLeadingDistance = 231;
  // This distance and the title's leading one have no effect while the button and the title are
  // centred.
  layout.actionBtnLeadingDistance = 20;
  layout.titleLeadingDistance = 40;
  layout.descriptionLeadingDistance = 233;
  layout.leftContainerBottomDistance = 0;
  layout.rightContainerTrailingDistance = 0;
  layout.activeButtonWidth = 304;
  return layout;
}

void ZVGrantAccessVC::applyLogoViewConfigurator(const LogoViewConfigurator& logo) {
  logoBackgroundView_->setBackgroundColor(logo.logoContainerColor);
  logoBackgroundView_->setCornerRadius(logo.logoContainerCornerRadius);
  // The panel takes the logo view over: a different one placed later gets this one deleted.
  place(logoView_, logo.logoView, logoViewContainer_);
  constraints_.logoContainerWidthConstraint.constant = logo.logoContainerWidth;
  constraints_.logoContainerHeightConstraint.constant = logo.logoContainerHeight;
  constraints_.logoContainerBottomConstraint.constant = logo.logoContainerBottomDistance;
}

// Swaps the view held in one place of the panel; `current` is the member that remembers it, so it
// is updated here as well.
void ZVGrantAccessVC::place(QPointer<QWidget>& current, QWidget* view, QWidget* container) {
  if (current) {
    // The same view applied again must stay, otherwise the lines below would schedule the deletion
    // of the very view being placed.
    if (current == view) return;
    // The panel placed it, so the panel lets it go.
    current->hide();
    current->setParent(nullptr);
    // Deletion waits for the event loop, which is why the view is hidden and detached first and
    // leaves the container at once.
    current->deleteLater();
  }
  current = view;
  // A null view just empties the place.
  if (!view || !container) return;
  LayoutConstraint::setTranslatesAutoresizingMaskIntoConstraints(*container, false);
  ViewPinning::addSubviewPinningEdges(*container, *view,
                                      {LayoutAttribute::width, LayoutAttribute::height,
                                       LayoutAttribute::left, LayoutAttribute::top});
  // Keeps the placed view beneath anything else in the container.
  view->lower();
}

// The note and the containers exclude each other: where the permission exists the note is hidden,
// and on older systems it takes the place of the image and the right column.
void ZVGrantAccessVC::updateVisibilityForSystemVersion() {
  const bool permissionExists =
      SecurityAndPrivacyAccessManager::systemVersion().isMacOSHasVersion(QStringLiteral("10.14.0"), false, true);
  noAccessNeededField_->setHidden(permissionExists);
  imageContainer_->setHidden(!permissionExists);
  rightContainer_->setHidden(!permissionExists);
}

void ZVGrantAccessVC::runLogoAnimation() {
  if (!configurator_ || !configurator_->logoViewConfigurator) return;
  const auto& action = configurator_->logoViewConfigurator->logoAnimationAction;
  // The movement itself is the configuration's. It is handed the logo view placed last, which is
  // null when there was none or it has been destroyed.
  if (action) action(logoView_);
}

void ZVGrantAccessVC::linkButtonPressed() {
  // Checked here too, so that a direct call on a disabled link does nothing.
  if (!instructionBtn_ || !instructionBtn_->isEnabled()) return;
  // An action of the configuration's own goes before the address, which is opened only when there
  // is no action.
  if (configurator_ && configurator_->linkBtnAction) {
    configurator_->linkBtnAction();
  } else if (instructionBtn_->url()) {
    DesktopOpener::open(*instructionBtn_->url());
  }
}

void ZVGrantAccessVC::actionButtonPressed() {
  if (configurator_ && configurator_->actionBtnAction) configurator_->actionBtnAction();
}

bool ZVGrantAccessVC::eventFilter(QObject* watched, QEvent* event) {
  // Both events lead to a fresh layout, since the positions are computed from the view's size and
  // nothing else moves the parts.
  if (watched == view_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) layoutViews();
  return QObject::eventFilter(watched, event);
}

// The columns on a canvas of the design's width, centred in the view.
void ZVGrantAccessVC::layoutViews() {
  if (!view_) return;
  const Constraints& k = constraints_;
  const double width = view_->width();
  const double height = view_->height();
  // Half the spare width goes to each side: a view 100 wider than the design starts its canvas at
  // 50. In a narrower view the origin is negative and both sides are cut alike.
  const double originX = (width - kDesignWidth) / 2;
  const QRectF left(originX + constantIfActive(k.leftContainerLeadingConstraint),
                    constantIfActive(k.leftContainerTopConstraint), std::max(0.0, k.leftContainerWidth.constant),
                    std::max(0.0, k.leftContainerHeight.constant));
  imageContainer_->setGeometry(left.toRect());
  logoBackgroundView_->setGeometry(left.toRect());
  const double logoWidth = k.logoContainerWidthConstraint.constant;
  const double logoHeight = k.logoContainerHeightConstraint.constant;
  // Relative to the logo background, centred across and measured up from the bottom: with a left
  // height of 351, a bottom distance of 50 and a logo height of 100 the top is at 201.
  logoViewContainer_->setGeometry(QRectF((left.width() - logoWidth) / 2,
                                         left.height() - k.logoContainerBottomConstraint.constant - logoHeight,
                                         logoWidth, logoHeight)
                                      .toRect());

  const double rightX = left.right() + k.distanceBetweenContainersConstraint.constant;
  const double rightY = k.rightContainerTopConstraint.constant;
  // Without a width of its own the column reaches to the canvas's right edge less the trailing
  // distance, and what lies left of rightX is taken off. The result may be negative in a tight
  // layout, so it is held at 0 where it is used.
  const double rightWidth =
      k.rightContainerWidthConstraints.empty()
          ? originX + kDesignWidth - constantIfActive(k.rightContainerTrailingConstraint) - rightX
          : k.rightContainerWidthConstraints.back();
  rightContainer_->setGeometry(
      QRectF(rightX, rightY, std::max(0.0, rightWidth), std::max(0.0, height - rightY)).toRect());
  // Positions in the column are relative to rightContainer_, so only its width is passed on.
  layoutRightColumn(std::max(0.0, rightWidth));

  // A view 400 wide leaves the note 360. Its height follows from that width, as the text may wrap,
  // and centres it from top to bottom.
  const int noteWidth = std::max(0, view_->width() - 2 * kNoAccessNeededMargin);
  const int noteHeight = noAccessNeededField_->heightForWidth(noteWidth);
  noAccessNeededField_->setGeometry(kNoAccessNeededMargin, (view_->height() - noteHeight) / 2, noteWidth, noteHeight);
}

// Title, description, link and button from the top, each either at its
// leading distance or in the middle of the column.
void ZVGrantAccessVC::layoutRightColumn(double width) {
  const Constraints& k = constraints_;
  const double titleTrailing = k.titleTrailing.constant;
  QRectF title;
  if (k.titleCenterConstraint.active) {
    // A centred title is as wide as its text, up to the column less the trailing distance on both
    // sides: in a column of 600 with 50 trailing, a title of 300 sits at x 150 and a longer one
    // stops at 500.
    const double titleWidth =
        std::min<double>(titleField_->naturalSize().width(), std::max(0.0, width - 2 * titleTrailing));
    title = QRectF((width - titleWidth) / 2, 0, titleWidth, 0);
  } else {
    const double leading = constantIfActive(k.titleLeadingConstraint);
    title = QRectF(leading, 0, std::max(0.0, width - leading - titleTrailing), 0);
  }
  // The height can be asked for only now that the width is known, and the parts below hang from
  // the title's bottom edge.
  title.setHeight(titleField_->heightForWidth(static_cast<int>(title.width())));
  titleField_->setGeometry(title.toRect());

  const double descriptionLeading = k.descriptionLeadingConstraint.constant;
  const double descriptionWidth =
      std::max(0.0, width - descriptionLeading - k.descriptionTrailingConstraint.constant);
  // Computed even when the description is hidden; the link then leaves it out of account.
  QRectF description(descriptionLeading, title.bottom() + k.descriptionTopConstraint.constant, descriptionWidth, 0);
  description.setHeight(descriptionField_->heightForWidth(static_cast<int>(descriptionWidth)));
  descriptionField_->setGeometry(description.toRect());

  // Without its top distance the link takes the description's place.
  const QSize linkSize = instructionBtn_->sizeHint();
  // With a title ending at 30, a description 12 below it and 40 high ends at 82, and a link
  // distance of 2 puts the link at 84. With the link's top constraint off it goes to 30 + 12 = 42
  // instead.
  const double linkY = k.linkBtnTopConstraint.active
                           ? (descriptionField_->isHidden() ? title.bottom() : description.bottom()) +
                                 k.linkBtnTopConstraint.constant
                           : title.bottom() + k.descriptionTopConstraint.constant;
  const double linkX = k.linkBtnCenterConstraint.active ? (width - linkSize.width()) / 2
                                                        : constantIfActive(k.linkBtnLeadingConstraint);
  const QRectF link(linkX, linkY, linkSize.width(), linkSize.height());
  instructionBtn_->setGeometry(link.toRect());

  const double buttonWidth = k.activeButtonWidthConstraint.constant;
  const int hintHeight = actionBtn_->sizeHint().height();
  // A widget without a size of its own answers with a height that is not positive, so the fallback
  // keeps the button visible.
  const double buttonHeight = hintHeight > 0 ? hintHeight : kActionButtonFallbackHeight;
  const double buttonX = k.activeButtonCenterConstraint.active ? (width - buttonWidth) / 2
                                                               : constantIfActive(k.actionBtnLeadingConstraint);
  // The button hangs from the link's bottom edge, so a link title with more lines pushes it down.
  actionBtn_->setGeometry(
      QRectF(buttonX, link.bottom() + k.actionBtnTopConstraint.constant, buttonWidth, buttonHeight).toRect());
}
