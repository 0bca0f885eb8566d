#pragma once

#include <QAbstractItemDelegate>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <functional>
#include <memory>

#include "appstyle/FigmaColor.h"
#include "lists/FileCellParts.h"
#include "uikit/AttributedString.h"

class FileCellViewListener;
class FileSystemItem;
class MessagePopoverController;

// The cell of the biggest-files list: checkbox or info button, icon, name,
// size coloured by magnitude and, below, the folder that holds the file.
// Items under a hidden folder are dimmed. One cell serves every row: before
// drawing or handling a row it is configured with that row's item, as a
// reused cell would be, so state it keeps (the dimming) carries over until
// an item changes it.
class FileCellView : public QAbstractItemDelegate {
  Q_OBJECT

 public:
  using Accessory = FileCellParts::Accessory;
  // What the list shows at an index: the item and whether its root is
  // being scanned.
  struct Row {
    FileSystemItem* item = nullptr;
    bool isScanning = false;
  };
  using RowSource = std::function<Row(const QModelIndex&)>;

  static constexpr int kRowHeight = 43;
  static constexpr qreal kHiddenContentsAlpha = 0.55;

  Q_INVOKABLE explicit FileCellView(QObject* parent = nullptr);
  ~FileCellView() override;

  FileCellViewListener* listener() const { return listener_; }
  void setListener(FileCellViewListener* listener) { listener_ = listener; }
  void setRowSource(RowSource source) { rowSource_ = std::move(source); }

  void configureWithItem(FileSystemItem* item, bool isScanning);
  // The checkbox switched to `checked`: the listener is told.
  void onCheckBoxBtnPressed(bool checked);
  // Opens the explanation of the item's lock next to the button's global
  // rectangle; nothing for an item that is not locked.
  void onInfoBtnPressed(const QRect& globalButtonRect, const QRect& bounds = QRect());

  FileSystemItem* item() const { return item_; }
  // The row the cell was last configured for.
  int row() const { return row_; }
  bool isHiddenItem() const { return isHiddenItem_; }
  qreal contentsAlpha() const { return contentsAlpha_; }
  const AttributedString& nameText() const { return name_; }
  const QString& nameToolTip() const { return nameToolTip_; }
  const AttributedString& sizeText() const { return size_; }
  FigmaColor sizeColor() const { return sizeColor_; }
  Accessory accessory() const { return accessory_; }
  const QString& infoImage() const { return infoImage_; }
  bool checkboxOn() const { return checkboxOn_; }
  bool checkboxEnabled() const { return checkboxEnabled_; }
  bool pathVisible() const { return pathVisible_; }
  // The containing folder as shown, and the full path as its tool tip.
  const AttributedString& pathText() const { return path_; }
  const QString& pathToolTip() const { return pathToolTip_; }
  MessagePopoverController* infoButtonPopoverController() const { return infoButtonPopoverController_.get(); }

  static QRect accessoryRect(const QRect& cell);
  // Draws the lines the cell shows for `item` in a row painted as `option`
  // on `surface` ahead of the row's paint, which then finds them drawn.
  // The cell is left configured with the item's texts only.
  void prepareRow(FileSystemItem& item, const QStyleOptionViewItem& option, const QWidget& surface);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 private:
  static AttributedString nameText(const QString& displayName);
  static AttributedString sizeText(int64_t bytes);
  static AttributedString pathText(const QByteArray& fullPath);
  void configureFor(const QModelIndex& index);
  void configurePath();
  void configureAccessory();
  void drawContents(QPainter& painter, const QStyleOptionViewItem& option) const;
  void drawLines(QPainter& painter, const QStyleOptionViewItem& option) const;

  // What a row's drawn lines depend on: their texts and colours, the cell's
  // width, the device's pixel ratio, the palette and the selection.
  struct LinesKey {
    QString name, size, path;
    QRgb nameColour = 0, sizeColour = 0, pathColour = 0;
    int width = 0;
    qreal pixelRatio = 1;
    qint64 palette = 0;
    bool selected = false;
    bool operator==(const LinesKey&) const = default;
  };
  friend size_t qHash(const LinesKey& key, size_t seed) {
    return qHashMulti(seed, key.name, key.size, key.path, key.sizeColour, key.width, key.pixelRatio, key.palette,
                      key.selected);
  }
  LinesKey linesKey(const QStyleOptionViewItem& option, qreal pixelRatio) const;
  // The row's lines, drawn in `font` unless a line has its own.
  const QPixmap& linesPixmap(const QStyleOptionViewItem& option, qreal pixelRatio, const QFont& font) const;
  const QPixmap& keepLinesPixmap(LinesKey key, QPixmap pixmap) const;
  // Enough for the rows in view in both selection states; a full store
  // replaces the older one, which serves until the next fills.
  static constexpr int kLinePixmapsCapacity = 64;

  FileCellViewListener* listener_ = nullptr;
  RowSource rowSource_;
  FileSystemItem* item_ = nullptr;
  int row_ = -1;
  bool isHiddenItem_ = false;
  qreal contentsAlpha_ = 1.0;
  QIcon icon_;
  AttributedString name_;
  QString nameToolTip_;
  AttributedString size_;
  FigmaColor sizeColor_ = FigmaColor::text_caption1_92percents;
  Accessory accessory_ = Accessory::none;
  QString infoImage_;
  bool checkboxOn_ = false;
  bool checkboxEnabled_ = true;
  bool pathVisible_ = false;
  AttributedString path_;
  QString pathToolTip_;
  std::unique_ptr<MessagePopoverController> infoButtonPopoverController_;
  // Each row's lines drawn once: repainting an unchanged row is one blit.
  mutable QHash<LinesKey, QPixmap> linePixmaps_;
  mutable QHash<LinesKey, QPixmap> olderLinePixmaps_;
  // The cell width and pixel ratio the kept pixmaps were drawn for: none
  // of them serves another, so a change lets them all go.
  mutable QSize keptGeometry_;
  mutable qreal keptPixelRatio_ = 0;
};
