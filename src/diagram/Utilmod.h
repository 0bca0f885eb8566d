/*
 * Gives the drawing code one process-wide object with colors, images and row flags, and passes
 * text and path questions on to the classes below it. The colors, images and flags are state of
 * the single instance behind sharedUtil, so a change made by one caller is seen by all later
 * readers. The static functions use none of that state and need no instance.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "scan/UtilmodPaths.h"
#include "scan/UtilmodStrings.h"

// What the diagram and its neighbours share: the diagram's fixed palette,
// two small images, and three drawing-mode flags the file lists set while
// they draw a row. The value texts and path rules live below the diagram
// (UtilmodStrings, UtilmodPaths) so that the tree can use them; they are
// reachable from here under the same names. Main thread only.
class Utilmod {
 public:
  // Creates the instance on the first call and returns the same one afterwards. It is handed out
  // as a mutable reference, which is what lets callers change colors and flags.
  static Utilmod& sharedUtil();
  // Copying is barred because a copy would have its own flags and palette, and changes made to it
  // would not reach the shared ones.
  Utilmod(const Utilmod&) = delete;
  Utilmod& operator=(const Utilmod&) = delete;

  QColor cTrashColor() const { return cTrashColor_; }
  // This and the other color setters only store the value. Nothing is redrawn by them, so what is
  // already on the screen keeps the old color until it is painted again.
  void setCTrashColor(const QColor& color) { cTrashColor_ = color; }
  QColor cTrashColor2() const { return cTrashColor2_; }
  void setCTrashColor2(const QColor& color) { cTrashColor2_ = color; }
  QColor cHiddenColor() const { return cHiddenColor_; }
  void setCHiddenColor(const QColor& color) { cHiddenColor_ = color; }
  QColor cHiddenColor2() const { return cHiddenColor2_; }
  void setCHiddenColor2(const QColor& color) { cHiddenColor2_ = color; }
  QColor cOccupiedColor() const { return cOccupiedColor_; }
  void setCOccupiedColor(const QColor& color) { cOccupiedColor_ = color; }
  QColor cPurgeableColor() const { return cPurgeableColor_; }
  void setCPurgeableColor(const QColor& color) { cPurgeableColor_ = color; }
  QColor cCollectedColor() const { return cCollectedColor_; }
  void setCCollectedColor(const QColor& color) { cCollectedColor_ = color; }
  QColor cCollectedColor2() const { return cCollectedColor2_; }
  void setCCollectedColor2(const QColor& color) { cCollectedColor2_ = color; }
  QColor cRootColor1() const { return cRootColor1_; }
  void setCRootColor1(const QColor& color) { cRootColor1_ = color; }
  QColor cRootColor2() const { return cRootColor2_; }
  void setCRootColor2(const QColor& color) { cRootColor2_ = color; }
  QColor cRootLineColor1() const { return cRootLineColor1_; }
  void setCRootLineColor1(const QColor& color) { cRootLineColor1_ = color; }
  QColor cRootLineColor2() const { return cRootLineColor2_; }
  void setCRootLineColor2(const QColor& color) { cRootLineColor2_ = color; }
  QColor cLineColor() const { return cLineColor_; }
  void setCLineColor(const QColor& color) { cLineColor_ = color; }
  QColor cFreeColor1() const { return cFreeColor1_; }
  void setCFreeColor1(const QColor& color) { cFreeColor1_ = color; }
  QColor cFreeColor2() const { return cFreeColor2_; }
  void setCFreeColor2(const QColor& color) { cFreeColor2_ = color; }
  QColor cLineFreeColor() const { return cLineFreeColor_; }
  void setCLineFreeColor(const QColor& color) { cLineFreeColor_ = color; }

  // The glow the pulse layer draws, and the arrow between path elements.
  const QImage& mimgCiGlow() const { return mimgCiGlow_; }
  // Both images are returned by reference to the instance's own members, so they are not copied
  // and stay valid as long as the instance does.
  const QImage& pathArowImg() const { return pathArowImg_; }

  // The three flags are independent and stay as set until someone sets them again. Code that turns
  // one on for a row has to turn it off afterwards, or the next row is drawn in the same mode.
  void setSelectedCellDrawing(bool on) { mbSelTableRowDrawing_ = on; }
  bool isSelectedCellDrawing() const { return mbSelTableRowDrawing_; }
  void setCollectedItemDrawing(bool on) { mbCollectedItemDrawing_ = on; }
  bool isCollectedItemDrawing() const { return mbCollectedItemDrawing_; }
  void setHiddOrTrashedDrawing(bool on) { mbHiddenOrTrashedItemDrawing_ = on; }
  bool isHiddOrTrashedDrawing() const { return mbHiddenOrTrashedItemDrawing_; }
  // This and isDrawingMode1 are constants with no field behind them, so a branch that tests them
  // for true is not taken.
  bool oldDraw() const { return false; }
  bool isDrawingMode1() const { return false; }

  // The forwarders from here on add no logic of their own: a change in behavior belongs in
  // UtilmodStrings or UtilmodPaths, and a changed signature there has to be repeated here.
  static QString stringFromFileSizeShort1(qint64 bytes) { return UtilmodStrings::stringFromFileSizeShort1(bytes); }
  static QString stringFromFileSize(qint64 bytes) { return UtilmodStrings::stringFromFileSize(bytes); }
  static QString stringFromFileSizeShort(qint64 bytes) { return UtilmodStrings::stringFromFileSizeShort(bytes); }
  static QString stringModifiedDateOfFilePath(const QString& path, QLocale::FormatType dateStyle) {
    return UtilmodStrings::stringModifiedDateOfFilePath(path, dateStyle);
  }
  // Takes the path as bytes and hands them on without converting them to a QString first.
  static QString stringModifiedDateOfFilePath(const QByteArray& path, QLocale::FormatType dateStyle) {
    return UtilmodStrings::stringModifiedDateOfFilePath(path, dateStyle);
  }
  static double getModIntervalForPath(const QString& path) { return UtilmodStrings::getModIntervalForPath(path); }
  static bool isFolderParent(const QString& folder, const QStringList* folderComps, const QString& file,
                             const QStringList* fileComps) {
    return UtilmodPaths::isFolderParent(folder, folderComps, file, fileComps);
  }
  static QString getNameForCopiedFile(const QString& fileName, const QString& folder, const QStringList& takenPaths) {
    return UtilmodPaths::getNameForCopiedFile(fileName, folder, takenPaths);
  }
  // The list of names is a mutable reference passed straight through, so the callee can write to
  // the caller's own list.
  static bool getUserNamesFromFolders(const QStringList& paths, const QString& usersFolder, QStringList& names,
                                      bool includeCurUser) {
    return UtilmodPaths::getUserNamesFromFolders(paths, usersFolder, names, includeCurUser);
  }

 private:
  // Private, so that sharedUtil is the only way to get an instance.
  Utilmod();

  QColor cTrashColor_;
  QColor cTrashColor2_;
  QColor cHiddenColor_;
  QColor cHiddenColor2_;
  QColor cOccupiedColor_;
  QColor cPurgeableColor_;
  QColor cCollectedColor_;
  QColor cCollectedColor2_;
  QColor cRootColor1_;
  QColor cRootColor2_;
  QColor cRootLineColor1_;
  QColor cRootLineColor2_;
  QColor cLineColor_;
  QColor cFreeColor1_;
  QColor cFreeColor2_;
  QColor cLineFreeColor_;
  // A QImage whose file cannot be loaded is null rather than an error, so a missing resource shows
  // up only when the image is used.
  QImage mimgCiGlow_;
  QImage pathArowImg_;
  bool mbSelTableRowDrawing_ = false;
  bool mbCollectedItemDrawing_ = false;
  bool mbHiddenOrTrashedItemDrawing_ = false;
};
