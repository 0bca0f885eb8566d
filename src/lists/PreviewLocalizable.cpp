/*
 * Supplies the preview's titles, row names, counts and hidden notes by looking up string keys
 * through StringsBundle. Each accessor passes this class as the template argument, which makes the
 * table name and the English texts reachable, and a key that also stands in englishTexts. Texts
 * with numbers or sizes go through filledText with their values already turned into strings; the
 * others are plain lookups.
 */
#include "lists/PreviewLocalizable.h"

const StringsBundle::EnglishTexts& PreviewLocalizable::englishTexts() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. C++ makes this first construction safe when several threads arrive at once. The keys
  // must match the accessors' literals letter for letter, including spellings such as "Cound" and
  // "Fileis"; changing one side alone parts an accessor from its English text.
  static const StringsBundle::EnglishTexts texts = {
      {QStringLiteral("InformationTitle"), QStringLiteral("Information")},
      {QStringLiteral("CreatedParameterName"), QStringLiteral("Created")},
      {QStringLiteral("ModifiedParameterName"), QStringLiteral("Modified")},
      {QStringLiteral("LastOpenedParameterName"), QStringLiteral("Last opened")},
      {QStringLiteral("ShowInFinderButtonTitle"), QStringLiteral("Show in File Manager")},
      {QStringLiteral("ItemsCountText"), QStringLiteral("%d items")},
      {QStringLiteral("DocumentsCoundAndSizeText"), QStringLiteral("%d documents - %@")},
      {QStringLiteral("FoldersCoundAndSizeText"), QStringLiteral("%d folders - %@")},
      {QStringLiteral("FoldersDocumentsCoundAndSizeText"), QStringLiteral("%d documents, %d folders - %@")},
      {QStringLiteral("FileisHidden"), QStringLiteral("This file is hidden")},
      {QStringLiteral("FilesAreHidden"), QStringLiteral("These files are hidden")},
      {QStringLiteral("FoldersAreHidden"), QStringLiteral("These folders are hidden")},
      {QStringLiteral("ItemsAreHidden"), QStringLiteral("These items are hidden")},
      {QStringLiteral("FileInHiddenFolder"), QStringLiteral("This file is in hidden folder")},
      {QStringLiteral("FilesInHiddenFolder"), QStringLiteral("These files are in hidden folder")},
      {QStringLiteral("FoldersInHiddenFolder"), QStringLiteral("These folders are in hidden folder")},
      {QStringLiteral("ItemsInHiddenFolder"), QStringLiteral("These items are in hidden folder")},
  };
  return texts;
}

// Read again on each configureWithItems call, even when the selection has not changed.
QString PreviewLocalizable::informationTitle() { return StringsBundle::text<PreviewLocalizable>("InformationTitle"); }
QString PreviewLocalizable::createdPrameterName() { return StringsBundle::text<PreviewLocalizable>("CreatedParameterName"); }
QString PreviewLocalizable::modifiedPrameterName() { return StringsBundle::text<PreviewLocalizable>("ModifiedParameterName"); }
QString PreviewLocalizable::lastOpenedPrameterName() { return StringsBundle::text<PreviewLocalizable>("LastOpenedParameterName"); }
// Read once while the preview controller is being constructed, so later selections do not look it
// up again.
QString PreviewLocalizable::showInFinderButtonTitle() { return StringsBundle::text<PreviewLocalizable>("ShowInFinderButtonTitle"); }

// The number is written in plain digits without grouping, so 1200 goes in as "1200". The preview
// uses this text as its title when more than one item is selected.
QString PreviewLocalizable::itemsCountText(int count) {
  return StringsBundle::filledText<PreviewLocalizable>("ItemsCountText", {QString::number(count)});
}

// The size arrives as finished text and fills the "%@" place after the count.
QString PreviewLocalizable::documentsCoundAndSizeText(int documents, const QString& sizeString) {
  return StringsBundle::filledText<PreviewLocalizable>("DocumentsCoundAndSizeText", {QString::number(documents), sizeString});
}

QString PreviewLocalizable::foldersCoundAndSizeText(int folders, const QString& sizeString) {
  return StringsBundle::filledText<PreviewLocalizable>("FoldersCoundAndSizeText", {QString::number(folders), sizeString});
}

QString PreviewLocalizable::foldersDocumentsCoundAndSizeTextWithFoldersCount(int folders, int documents,
                                                                             const QString& sizeString) {
  // The parameters come folders first but the values go documents first: folders 2 and documents 3
  // are passed on as "3", "2", then the size. Swapping them would still compile and exchange the
  // two counts.
  return StringsBundle::filledText<PreviewLocalizable>("FoldersDocumentsCoundAndSizeText", {QString::number(documents), QString::number(folders), sizeString});
}

// PreviewPatemetersList::hiddenNote passes these eight note functions by address as QString (*)(),
// so giving one a parameter would break that call.
QString PreviewLocalizable::fileisHidden() { return StringsBundle::text<PreviewLocalizable>("FileisHidden"); }
QString PreviewLocalizable::filesAreHidden() { return StringsBundle::text<PreviewLocalizable>("FilesAreHidden"); }
QString PreviewLocalizable::foldersAreHidden() { return StringsBundle::text<PreviewLocalizable>("FoldersAreHidden"); }
QString PreviewLocalizable::itemsAreHidden() { return StringsBundle::text<PreviewLocalizable>("ItemsAreHidden"); }
// This second group serves a selection that is not hidden throughout but whose first item lies in
// a folder with the top hidden flag.
QString PreviewLocalizable::fileInHiddenFolder() { return StringsBundle::text<PreviewLocalizable>("FileInHiddenFolder"); }
QString PreviewLocalizable::filesInHiddenFolder() { return StringsBundle::text<PreviewLocalizable>("FilesInHiddenFolder"); }
QString PreviewLocalizable::foldersInHiddenFolder() { return StringsBundle::text<PreviewLocalizable>("FoldersInHiddenFolder"); }
QString PreviewLocalizable::itemsInHiddenFolder() { return StringsBundle::text<PreviewLocalizable>("ItemsInHiddenFolder"); }
