#pragma once

// The widths of the right pane's lists, measured in the fonts this platform
// draws them with, so that a file's name stays readable: a folder column and
// a biggest-files row leave room for a name of `kNameCharacters` average
// characters beside their check box, icon and size, and the preview is wide
// enough for its longest parameter name beside a date (beside a range of
// dates when the pane has the room). The design's figures are the least
// they ever are, except that folder columns narrow down to
// `kLeastNameCharacters` of name where that lets the pane show two whole.
class ListMetrics {
 public:
  static constexpr int kNameCharacters = 15;
  // The fewest average characters of a name a folder column shows when it
  // narrows to fit the pane.
  static constexpr int kLeastNameCharacters = 11;
  static constexpr int kDesignColumnWidth = 257;
  static constexpr int kDesignPreviewMinimumWidth = 200;

  // A folder column of the browser, and the least width it narrows to:
  // `kLeastNameCharacters` of name, less where the narrowest pane would not
  // hold two columns so wide.
  static int columnWidth();
  static int columnMinimumWidth();
  // The least width of the biggest-files list beside its preview.
  static int biggestListMinimumWidth();
  // The preview beside a column or beside the biggest-files list: never
  // narrower than this, and this wide as long as the pane has the room.
  static int previewMinimumWidth();
  static int previewWidth();
  // The least width of the pane that shows a column or the biggest-files
  // list and the preview beside it whole.
  static int paneMinimumWidth();
  // The preview's width for a pane of `paneWidth`: the preview's own width
  // when a list of `listWidth` fits beside it, less when the pane is
  // narrower (never below its minimum). It does not depend on what the
  // preview shows.
  static int previewWidthInPane(int paneWidth, int listWidth);

  // The preview's margins on each side.
  static constexpr int kPreviewMargin = 12;
  // Between a parameter's name and its value in the preview.
  static constexpr int kParameterGap = 10;
};
