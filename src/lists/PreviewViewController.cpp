/*
 * Shows the selected items as a picture, a title, a line of kind and size, and a table of dates.
 * configureWithItems drives it all: it stores the selection, fills the table, then chooses between
 * the live preview for one suitable item and up to two tilted icons. Dates of large selections are
 * read on the loader's pool and come back to the main thread, where a configuration number tells
 * whether they still belong to the selection. The live preview view moves in and out of the
 * container and is reused.
 */
#include "lists/PreviewViewController.h"

#include "appstyle/NSScrollViewNotScrollable.h"
#include "appstyle/ShowInFinderButton.h"
#include "appstyle/SimpleQuickLookPreviewView.h"
#include "appstyle/StyledLineLabel.h"
#include "files/FileDisplayName.h"
#include "foundation/Geometrics.h"
#include "lists/ListMetrics.h"
#include "lists/PreviewImageView.h"
#include "lists/PreviewInfoTableView.h"
#include "lists/PreviewItemPaths.h"
#include "lists/PreviewLocalizable.h"
#include "lists/PreviewTextStyle.h"
#include "lists/VolumeContentContainerLocalizable.h"
#include "lists/WorkspaceIcons.h"
#include "lists/ZVPreviewItem.h"
#include "runtime/MainThread.h"
#include "scan/FileSystemItem.h"
#include "uikit/FinderReveal.h"
#include "uikit/IsMouseOver.h"
#include "uikit/PreviewLoader.h"
#include "uikit/ToolTipText.h"

#include <QMimeDatabase>
#include <QPointer>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

// The desktop's name of the item's kind, matched by its name (a folder is
// a folder); empty when it has none.
QString kindDescription(const FileSystemItem& item) {
  QMimeDatabase mimes;
  const QString path = ZVPreviewItem::previewItemURL(item).toLocalFile();
  // Matching by extension leaves the file unopened, so its content plays no part; a directory gets
  // its type directly.
  const QMimeType type = item.isDir()
                             ? mimes.mimeTypeForName(QStringLiteral("inode/directory"))
                             : mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
  return type.isValid() ? type.comment() : QString();
}

}  // namespace

PreviewViewController::PreviewViewController(QWidget* parent)
    : QWidget(parent), loader_(std::make_shared<PreviewLoader>(&WorkspaceIcons::iconForFile)) {
  // The order matters: awakeFromNib uses the table, container and button that buildLayout makes.
  buildLayout();
  awakeFromNib();
}

PreviewViewController::~PreviewViewController() {
  // Waits for pool work to end. A date result already queued for the main thread finds its guard
  // null later and is dropped.
  loader_->waitForDone();
  // While icons are shown the view has no parent, so Qt would not delete it; inside the container
  // it goes with its parent.
  if (!previewView_->parentWidget()) delete previewView_;
}

void PreviewViewController::buildLayout() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(ListMetrics::kPreviewMargin, ListMetrics::kPreviewMargin, ListMetrics::kPreviewMargin,
                             ListMetrics::kPreviewMargin);
  previewContainer_ = new QWidget(this);
  // The picture gives up room first when the window is low.
  previewContainer_->setMinimumHeight(48);
  fileNameLabel_ = new StyledLineLabel(this);
  typeAndSizeLabel_ = new StyledLineLabel(this);
  informationLabel_ = new StyledLineLabel(this);
  // The information rows sit in an area the wheel does not scroll.
  auto* tableScroll = new NSScrollViewNotScrollable(this);
  tableScroll->setFrameShape(QFrame::NoFrame);
  tableScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tableScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tableScroll->setWidgetResizable(true);
  tableScroll->viewport()->setAutoFillBackground(false);
  tableView_ = new PreviewInfoTableView;
  tableScroll->setWidget(tableView_);
  // Has to follow setWidget, which turns the widget's background filling on.
  tableView_->setAutoFillBackground(false);
  showInFinderBtn_ = new ShowInFinderButton(this);
  layout->addWidget(previewContainer_, 1);
  layout->addWidget(fileNameLabel_);
  layout->addWidget(typeAndSizeLabel_);
  layout->addSpacing(12);
  layout->addWidget(informationLabel_);
  layout->addWidget(tableScroll);
  layout->addWidget(showInFinderBtn_, 0, Qt::AlignLeft);
  connect(showInFinderBtn_, &QAbstractButton::clicked, this, [this] { showInFinder(); });
}

void PreviewViewController::awakeFromNib() {
  parametersListDelegate_.setUp(tableView_);
  // Made without a parent and thus not shown; showQuickLook puts it into the container when first
  // needed.
  previewView_ = new SimpleQuickLookPreviewView;
  previewView_->setGeometry(previewContainer_->rect());
  previewView_->setLoader(loader_);
  showInFinderBtn_->awakeFromNib();
  showInFinderBtn_->setTitle(PreviewLocalizable::showInFinderButtonTitle());
}

void PreviewViewController::configureWithItems(const std::vector<FileSystemItem*>& items) {
  informationLabel_->setAttributedStringValue(PreviewTextStyle::styled(
      PreviewLocalizable::informationTitle(), FigmaColor::text_main_100percents, FigmaTextStyle::style26));
  // Compares pointers in order, so the same items in another order count as a new selection.
  if (items == items_) return;
  items_ = items;
  showInFinderBtn_->setVisible(items.size() == 1);
  if (items.empty()) return;
  // Raised before updateParameters, which uses the new number to mark its date request.
  ++configurations_;
  updateParameters();
  if (items.size() == 1 && ZVPreviewItem::previewType(*items.front()) == PreviewType::quickLook) {
    showQuickLook(items.front());
  } else {
    showIcons();
  }
  // One item's name shows on the title's one line, whole in its tool tip
  // where the line cuts it short.
  const QString name = items.size() == 1 ? ZVPreviewItem::displayName(*items.front()) : QString();
  fileNameLabel_->setAttributedStringValue(PreviewTextStyle::styled(
      items.size() == 1 ? FileDisplayName::onOneLine(name)
                        : PreviewLocalizable::itemsCountText(static_cast<int>(items.size())),
      FigmaColor::text_main_100percents, FigmaTextStyle::style33));
  fileNameLabel_->setToolTip(ToolTipText::plain(FileDisplayName::onOneLine(name), *fileNameLabel_));
  typeAndSizeLabel_->setAttributedStringValue(
      PreviewTextStyle::styled(typeAndSizeText(items), FigmaColor::text_callout_56percents, FigmaTextStyle::style19));
}

// Reading the dates of a large selection would hold up the window: they are
// read on the pool and shown when the selection is still the same.
void PreviewViewController::updateParameters() {
  if (items_.size() <= kDatesOnPoolAbove) {
    // Zero means no dates are awaited, so a late result for an earlier large selection is ignored.
    datesPending_ = 0;
    parametersListDelegate_.setInfo(PreviewPatemetersList(items_));
    return;
  }
  const quint64 configuration = configurations_;
  datesPending_ = configuration;
  // Clears the old rows at once, so dates of the former selection do not stand beside the new
  // title.
  parametersListDelegate_.setInfo(PreviewPatemetersList());
  QPointer<PreviewViewController> guard(this);
  // The paths are taken here, before the task starts, so the pool thread does not touch the items.
  loader_->start([guard, configuration, paths = PreviewItemPaths(items_)] {
    PreviewPatemetersList::DateRanges dates = PreviewPatemetersList::readDateRanges(paths);
    MainThread::dispatchAsync([guard, configuration, dates = std::move(dates)] {
      // If selection 7 is still being read when 8 asks for dates, datesPending_ is 8 and the
      // result of 7 is dropped. The guard is tested here, on the main thread, where the widget is
      // destroyed.
      if (!guard || guard->datesPending_ != configuration) return;
      guard->datesPending_ = 0;
      // The rows are made here because the hidden note reads the items themselves.
      guard->parametersListDelegate_.setInfo(PreviewPatemetersList(guard->items_, dates));
    });
  });
}

void PreviewViewController::showQuickLook(FileSystemItem* item) {
  // Removes the icon views first, so they do not share the container with the live preview.
  prepareImageViews(0);
  if (!previewView_->parentWidget()) {
    IsMouseOver::addToContainer(*previewView_, *previewContainer_);
    previewView_->show();
  }
  const QUrl url = ZVPreviewItem::previewItemURL(*item);
  // Setting the same address again would start the preview over, so an unchanged one is left
  // alone.
  if (previewView_->cachedPreviewItem() != url) previewView_->setPreviewItem(url);
}

void PreviewViewController::showIcons() {
  // Taking the parent away hides the view but keeps it for the next live preview; until then the
  // destructor answers for it.
  if (previewView_->parentWidget()) previewView_->setParent(nullptr);
  // Ten selected items still give two pictures, those of the first two.
  const int count = static_cast<int>(std::min<size_t>(items_.size(), 2));
  const std::vector<PreviewImageView*>& views = prepareImageViews(count);
  for (int i = 0; i < count; ++i) views[static_cast<size_t>(i)]->configure(items_[static_cast<size_t>(i)], *loader_);
}

const std::vector<PreviewImageView*>& PreviewViewController::prepareImageViews(int count) {
  // A negative count is treated as zero, since the cast alone would make it a huge number.
  const size_t wanted = static_cast<size_t>(std::max(count, 0));
  // Views leave from the back, so the front ones keep their angle and are used again.
  while (imagesViews_.size() > wanted) {
    delete imagesViews_.back();
    imagesViews_.pop_back();
  }
  while (imagesViews_.size() < wanted) {
    const int k = static_cast<int>(imagesViews_.size()) + 1;
    auto* view = new PreviewImageView(previewContainer_);
    // The tilt grows and changes side with each view: k = 1 gives 0, k = 2 gives -kTiltDegrees, k
    // = 3 would give twice kTiltDegrees.
    view->setAngle((k - 1) * kTiltDegrees * (k % 2 == 1 ? 1 : -1));
    view->setGeometry(previewContainer_->rect());
    // Each new view goes behind the one before it.
    if (!imagesViews_.empty()) view->stackUnder(imagesViews_.back());
    // A child added to a parent already on screen stays hidden until it is shown.
    view->show();
    imagesViews_.push_back(view);
  }
  return imagesViews_;
}

void PreviewViewController::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The icon views are in no layout, so they must be given the container's size by hand.
  for (PreviewImageView* view : imagesViews_) view->setGeometry(previewContainer_->rect());
}

QString PreviewViewController::typeAndSizeText(const std::vector<FileSystemItem*>& items) {
  int64_t total = 0;
  int folders = 0;
  for (const FileSystemItem* item : items) {
    total += ZVPreviewItem::itemSize(*item);
    folders += ZVPreviewItem::isDirectory(*item) ? 1 : 0;
  }
  // The sign is dropped before the cast; a total of -1 would otherwise become
  // 18446744073709551615.
  QString size = Geometrics::convertToStringFromFileSize(static_cast<quint64>(std::llabs(total)));
  if (items.size() == 1) {
    // A folder the scan could not read: its size is unknown, as its row says.
    if (items.front()->isDir() && items.front()->accessDenied()) size = VolumeContentContainerLocalizable::unknownSizeText();
    const QString kind = kindDescription(*items.front());
    // Without a known kind the size stands alone, with no leading dash.
    return kind.isEmpty() ? size : kind + QStringLiteral(" - ") + size;
  }
  // Five items with 2 folders leave 3 documents, so neither single-kind text applies and both
  // counts are shown.
  const int documents = static_cast<int>(items.size()) - folders;
  if (folders == 0) return PreviewLocalizable::documentsCoundAndSizeText(documents, size);
  if (documents == 0) return PreviewLocalizable::foldersCoundAndSizeText(folders, size);
  return PreviewLocalizable::foldersDocumentsCoundAndSizeTextWithFoldersCount(folders, documents, size);
}

void PreviewViewController::showInFinder() {
  // The list is empty until the first selection arrives, and front() needs an item.
  if (items_.empty()) return;
  FinderReveal::revealInFinderUrl(ZVPreviewItem::previewItemURL(*items_.front()), window());
}
