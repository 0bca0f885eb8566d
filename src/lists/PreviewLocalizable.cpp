#include "lists/PreviewLocalizable.h"

#include <QRegularExpression>

namespace {

QString text(const char* key) {
  return StringsBundle::tableText(PreviewLocalizable::kTable, PreviewLocalizable::englishTexts(), key);
}

}  // namespace

const StringsBundle::EnglishTexts& PreviewLocalizable::englishTexts() {
  static const StringsBundle::EnglishTexts texts = {
      {QStringLiteral("InformationTitle"), QStringLiteral("Information")},
      {QStringLiteral("CreatedParameterName"), QStringLiteral("Created")},
      {QStringLiteral("ModifiedParameterName"), QStringLiteral("Modified")},
      {QStringLiteral("LastOpenedParameterName"), QStringLiteral("Last opened")},
      {QStringLiteral("ShowInFinderButtonTitle"), QStringLiteral("Show in Finder")},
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

QString PreviewLocalizable::filled(const QString& format, const QStringList& values) {
  static const QRegularExpression placeholder(QStringLiteral("%[d@]"));
  QString result;
  qsizetype from = 0;
  for (const QString& value : values) {
    const QRegularExpressionMatch match = placeholder.match(format, from);
    if (!match.hasMatch()) break;
    result += QStringView(format).mid(from, match.capturedStart() - from);
    result += value;
    from = match.capturedEnd();
  }
  result += QStringView(format).mid(from);
  return result;
}

QString PreviewLocalizable::informationTitle() { return text("InformationTitle"); }
QString PreviewLocalizable::createdPrameterName() { return text("CreatedParameterName"); }
QString PreviewLocalizable::modifiedPrameterName() { return text("ModifiedParameterName"); }
QString PreviewLocalizable::lastOpenedPrameterName() { return text("LastOpenedParameterName"); }
QString PreviewLocalizable::showInFinderButtonTitle() { return text("ShowInFinderButtonTitle"); }

QString PreviewLocalizable::itemsCountText(int count) {
  return filled(text("ItemsCountText"), {QString::number(count)});
}

QString PreviewLocalizable::documentsCoundAndSizeText(int documents, const QString& sizeString) {
  return filled(text("DocumentsCoundAndSizeText"), {QString::number(documents), sizeString});
}

QString PreviewLocalizable::foldersCoundAndSizeText(int folders, const QString& sizeString) {
  return filled(text("FoldersCoundAndSizeText"), {QString::number(folders), sizeString});
}

QString PreviewLocalizable::foldersDocumentsCoundAndSizeTextWithFoldersCount(int folders, int documents,
                                                                            const QString& sizeString) {
  return filled(text("FoldersDocumentsCoundAndSizeText"),
                {QString::number(documents), QString::number(folders), sizeString});
}

QString PreviewLocalizable::fileisHidden() { return text("FileisHidden"); }
QString PreviewLocalizable::filesAreHidden() { return text("FilesAreHidden"); }
QString PreviewLocalizable::foldersAreHidden() { return text("FoldersAreHidden"); }
QString PreviewLocalizable::itemsAreHidden() { return text("ItemsAreHidden"); }
QString PreviewLocalizable::fileInHiddenFolder() { return text("FileInHiddenFolder"); }
QString PreviewLocalizable::filesInHiddenFolder() { return text("FilesInHiddenFolder"); }
QString PreviewLocalizable::foldersInHiddenFolder() { return text("FoldersInHiddenFolder"); }
QString PreviewLocalizable::itemsInHiddenFolder() { return text("ItemsInHiddenFolder"); }
