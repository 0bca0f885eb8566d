/*
 * Turns the feed's bytes into checked values and a page address, or into nothing and a reason.
 * read has readChildTexts collect the texts of the root's known children, then checks the
 * integers, the custom data and the address in that order, stopping at the first refusal. A
 * missing tag reads as an empty text, which the integer and address checks refuse but the custom
 * data check accepts.
 */
#include "network/HTMLDownloaderFeed.h"

#include "network/BoundedFetch.h"
#include "network/NetworkAccessFactory.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// The root's children by tag, each read as plain text; none and the reason
// when the document is refused.
std::optional<QHash<QString, QString>> readChildTexts(const QByteArray& body, const HTMLDownloaderInitData& data,
                                                      QString& error) {
  const QStringList knownTags = {data.version.xmlTag, data.majorVersion.xmlTag, data.width.xmlTag,
                                 data.height.xmlTag, data.customDataTag, data.xml_content_url_tag()};
  QXmlStreamReader reader(body);
  QHash<QString, QString> texts;
  bool rootSeen = false;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    // A document type comes before the root, so the feed is refused before any child is read.
    if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
      error = QStringLiteral("the feed declares a document type");
      return std::nullopt;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QString name = reader.name().toString();
    if (!rootSeen) {
      if (name != data.xml_root_tag()) {
        error = QStringLiteral("the feed's root is not <%1>").arg(data.xml_root_tag());
        return std::nullopt;
      }
      rootSeen = true;
      continue;
    }
    if (!knownTags.contains(name)) {
      // Skips the element with all it contains, so a version tag nested in an unknown one is not
      // taken for the root's own.
      reader.skipCurrentElement();
      continue;
    }
    const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    // An element inside a known tag raises an error here, as broken XML does; the check after the
    // loop refuses both.
    if (reader.hasError()) break;
    if (texts.contains(name)) {
      error = QStringLiteral("the feed gives <%1> twice").arg(name);
      return std::nullopt;
    }
    texts.insert(name, text);
  }
  if (reader.hasError() || !rootSeen) {
    error = QStringLiteral("the feed is not well-formed XML");
    return std::nullopt;
  }
  return texts;
}

// Only a whole segment counts: a..b passes, while /a/%2e%2e/b decodes to /a/../b and is caught.
// Query and fragment are cut off before decoding, so an encoded %3F stays part of the path.
bool climbsUp(const QString& raw) {
  QString path = raw.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0);
  path = QString::fromUtf8(QByteArray::fromPercentEncoding(path.toUtf8()));
  static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
  return path.split(separators).contains(QStringLiteral(".."));
}

}  // namespace

std::optional<int> HTMLDownloaderFeed::decimalInRange(const QString& text, int minimum, int maximum) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
  if (!digits.match(text).hasMatch()) return std::nullopt;
  bool ok = false;
  // Ten digits can exceed an int, as 9999999999 does, so the range is compared in 64 bits before
  // narrowing.
  const qlonglong value = text.toLongLong(&ok);
  if (!ok || value < minimum || value > maximum) return std::nullopt;
  return int(value);
}

bool HTMLDownloaderFeed::isAcceptablePageAddress(const QString& raw, const QUrl& feedUrl) {
  const QUrl address(raw, QUrl::StrictMode);
  if (!address.isValid() || address.isRelative()) return false;
  if (!NetworkAccessFactory::isAllowedAddress(address)) return false;
  if (!BoundedFetch::isSameOrigin(feedUrl, address)) return false;
  // The raw text is decoded once, and address.path(), already decoded, once more: %252e%252e gets
  // through the first check as %2e%2e but becomes .. in the second.
  return !climbsUp(raw) && !climbsUp(address.path());
}

std::optional<HTMLDownloaderFeed> HTMLDownloaderFeed::read(const QByteArray& body, const HTMLDownloaderInitData& data,
                                                           const QUrl& feedUrl, QString& error) {
  const std::optional<QHash<QString, QString>> texts = readChildTexts(body, data, error);
  if (!texts) return std::nullopt;

  HTMLDownloaderFeed feed;
  const std::pair<const HTMLDownloaderInitData::IntegerField*, int*> integers[] = {
      {&data.version, &feed.values.version},
      {&data.majorVersion, &feed.values.majorVersion},
      {&data.width, &feed.values.width},
      {&data.height, &feed.values.height}};
  for (const auto& [field, target] : integers) {
    const std::optional<int> value = decimalInRange(texts->value(field->xmlTag), field->minimum, field->maximum);
    if (!value) {
      error = QStringLiteral("the feed's <%1> is missing or not a number from %2 to %3")
                  .arg(field->xmlTag)
                  .arg(field->minimum)
                  .arg(field->maximum);
      return std::nullopt;
    }
    *target = *value;
  }

  feed.values.customData = texts->value(data.customDataTag);
  // Counted in UTF-8 bytes, not characters: 2049 letters of two bytes each make 4098 and exceed
  // the default 4096.
  if (feed.values.customData.toUtf8().size() > data.maxCustomDataBytes) {
    error = QStringLiteral("the feed's <%1> is longer than %2 bytes").arg(data.customDataTag).arg(data.maxCustomDataBytes);
    return std::nullopt;
  }

  const QString rawAddress = texts->value(data.xml_content_url_tag());
  if (!isAcceptablePageAddress(rawAddress, feedUrl)) {
    error = QStringLiteral("the feed's page address is refused (not on the feed's own server, or climbing with \"..\")");
    return std::nullopt;
  }
  feed.pageUrl = QUrl(rawAddress, QUrl::StrictMode);
  return feed;
}
