#pragma once

#include "lists/PreviewInfoTableViewDelegate.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class FileSystemItem;
class PreviewImageView;
class PreviewInfoTableView;
class PreviewLoader;
class ShowInFinderButton;
class SimpleQuickLookPreviewView;
class StyledLineLabel;

// The preview beside a list: for one item that may be previewed, a live
// preview of it; otherwise a stack of at most two icons, the second tilted
// behind the first. Under the picture: the name or the item count, the kind
// and size, the information rows, and Show in Finder for a single item.
// Pictures are read on the loader's pool; the icon stands in meanwhile.
// Main thread only.
class PreviewViewController : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kTiltDegrees = 8.57;
  // Above this many items the dates are read on the loader's pool.
  static constexpr size_t kDatesOnPoolAbove = 1000;

  explicit PreviewViewController(QWidget* parent = nullptr);
  ~PreviewViewController() override;

  // Shows the items, in the order the user picked them. The same items in
  // the same order change nothing but the heading; an empty list only
  // hides Show in File Manager and keeps the rest as it was.
  void configureWithItems(const std::vector<FileSystemItem*>& items);
  // The icon views now in the container, front first; N of them.
  const std::vector<PreviewImageView*>& prepareImageViews(int count);
  void showInFinder();

  // The kind-and-size line of the items.
  static QString typeAndSizeText(const std::vector<FileSystemItem*>& items);

  const std::vector<FileSystemItem*>& items() const { return items_; }
  const std::vector<PreviewImageView*>& imagesViews() const { return imagesViews_; }
  QWidget* previewContainer() const { return previewContainer_; }
  SimpleQuickLookPreviewView* previewView() const { return previewView_; }
  StyledLineLabel* fileNameLabel() const { return fileNameLabel_; }
  StyledLineLabel* typeAndSizeLabel() const { return typeAndSizeLabel_; }
  StyledLineLabel* informationLabel() const { return informationLabel_; }
  PreviewInfoTableView* tableView() const { return tableView_; }
  ShowInFinderButton* showInFinderBtn() const { return showInFinderBtn_; }
  PreviewInfoTableViewDelegate& parametersListDelegate() { return parametersListDelegate_; }
  PreviewLoader& loader() { return *loader_; }
  // Whether the rows of the shown items still wait for their dates.
  bool isReadingDates() const { return datesPending_ != 0; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildLayout();
  void awakeFromNib();
  void showQuickLook(FileSystemItem* item);
  void showIcons();
  void updateParameters();

  QWidget* previewContainer_ = nullptr;
  SimpleQuickLookPreviewView* previewView_ = nullptr;
  StyledLineLabel* fileNameLabel_ = nullptr;
  StyledLineLabel* typeAndSizeLabel_ = nullptr;
  StyledLineLabel* informationLabel_ = nullptr;
  PreviewInfoTableView* tableView_ = nullptr;
  ShowInFinderButton* showInFinderBtn_ = nullptr;
  PreviewInfoTableViewDelegate parametersListDelegate_;
  std::shared_ptr<PreviewLoader> loader_;
  std::vector<FileSystemItem*> items_;
  std::vector<PreviewImageView*> imagesViews_;
  // Which configuration the dates being read belong to; 0 when none.
  quint64 datesPending_ = 0;
  quint64 configurations_ = 0;
};
