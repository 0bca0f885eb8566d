/*
 * Parses a news document in one forward pass over an XML stream and checks each value as it is
 * read. The reader descends from the document to the news element, its items and their parts; each
 * level consumes its own end tag, so the next end tag seen belongs to the level above. A false
 * result travels back up through all levels, and the first recorded reason becomes the error text.
 * The caller gets a whole feed or none, not the items read before a failure.
 */
#include "network/NewsFeed.h"

#include "network/NetworkAccessFactory.h"

#include <QSet>
#include <QXmlStreamReader>

namespace {

// The feed's wish about showing by itself is a small number; anything larger
// is a broken feed, not a wish.
constexpr int kMaxAutoshowType = 99;

// A decimal number made of digits only: no sign, blank, exponent or base
// prefix; none when it does not fit the range.
std::optional<qint64> decimalNumber(QStringView text, qint64 min, qint64 max) {
  // A missing attribute arrives here as empty text, so it is refused the same way as an empty one.
  if (text.isEmpty()) return std::nullopt;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  }
  bool ok = false;
  // Digits alone can still overflow 64 bits; then ok is false. Leading zeros are accepted and the
  // base stays ten, so "010" is 10.
  const qint64 number = text.toLongLong(&ok);
  if (!ok || number < min || number > max) return std::nullopt;
  return number;
}

// Reads one feed document, refusing it at the first thing out of place.
class NewsFeedReader {
 public:
  explicit NewsFeedReader(const QByteArray& document) : xml_(document) {}

  std::optional<NewsFeed> read(QString* error) {
    NewsFeed feed;
    if (readDocument(feed)) return feed;
    // No recorded reason means that the XML reader itself stopped, so its own error text is used.
    // A reason already recorded is kept.
    if (failure_.isEmpty()) refuse(xml_.hasError() ? xml_.errorString() : QStringLiteral("the feed ends early"));
    if (error) *error = failure_;
    return std::nullopt;
  }

 private:
  bool readDocument(NewsFeed& feed) {
    bool sawRoot = false;
    // The loop ends alike for a finished document, a reader error and a refusal; the checks after
    // it tell them apart.
    while (nextToken()) {
      if (xml_.isStartElement()) {
        if (sawRoot || xml_.qualifiedName() != QLatin1String("news")) return unexpectedElement();
        sawRoot = true;
        if (!readNews(feed)) return false;
      } else if (!xml_.isEndDocument()) {
        return refuse(QStringLiteral("unexpected content outside the news element"));
      }
    }
    if (xml_.hasError() || !failure_.isEmpty()) return false;
    if (!sawRoot) return refuse(QStringLiteral("there is no news element"));
    return true;
  }

  // The next token that matters, skipping comments and blanks; false at the
  // end, on a reader error, or on a token that refuses the document.
  bool nextToken() {
    while (!xml_.atEnd()) {
      switch (xml_.readNext()) {
        case QXmlStreamReader::Invalid:
          return false;
        case QXmlStreamReader::DTD:
          // Refused at the declaration itself, before any entity it declares could be used in the
          // content.
          refuse(QStringLiteral("the feed has a document type declaration"));
          return false;
        case QXmlStreamReader::EntityReference:
          refuse(QStringLiteral("the feed refers to an entity"));
          return false;
        case QXmlStreamReader::ProcessingInstruction:
          refuse(QStringLiteral("the feed has a processing instruction"));
          return false;
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::Comment:
          continue;
        case QXmlStreamReader::Characters:
          // Only blank text is skipped. Other characters go to the caller, which refuses them
          // because text belongs inside an item's parts.
          if (xml_.isWhitespace()) continue;
          return true;
        default:
          return true;
      }
    }
    return false;
  }

  bool readNews(NewsFeed& feed) {
    for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
      // The attribute may be left out, and autoshowType then keeps its default 0; an attribute of
      // another name refuses the feed.
      if (attribute.qualifiedName() != QLatin1String("autoshowType")) return unexpectedAttribute(attribute);
      const std::optional<qint64> type = decimalNumber(attribute.value(), 0, kMaxAutoshowType);
      if (!type) return refuse(QStringLiteral("autoshowType is not a number from 0 to %1").arg(kMaxAutoshowType));
      feed.autoshowType = int(*type);
    }
    QSet<qint64> ids;
    while (nextToken()) {
      // readItem stops on the item's end tag, so an end tag seen here closes the news element.
      if (xml_.isEndElement()) return true;
      if (!xml_.isStartElement()) return refuse(QStringLiteral("text between the news items"));
      if (xml_.qualifiedName() != QLatin1String("item")) return unexpectedElement();
      // Tested before the item is read: the 50th item is still taken, and the start tag of the
      // 51st refuses the feed.
      if (feed.items.size() == NewsFeed::kMaxItems) {
        return refuse(QStringLiteral("more than %1 items").arg(NewsFeed::kMaxItems));
      }
      NewsItem item;
      if (!readItem(item)) return false;
      // Compares numbers, not their spelling: "7" and "07" are the same id, and the second is
      // refused.
      if (ids.contains(item.id)) return refuse(QStringLiteral("the id %1 is used twice").arg(item.id));
      ids.insert(item.id);
      feed.items.append(std::move(item));
    }
    // Reached when the tokens run out before the end tag, through a reader error or a refusal in
    // nextToken.
    return false;
  }

  bool readItem(NewsItem& item) {
    // Copied because the reader replaces its attributes when it moves on.
    const QXmlStreamAttributes attributes = xml_.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
      if (attribute.qualifiedName() != QLatin1String("id")) return unexpectedAttribute(attribute);
    }
    // The lower bound 1 keeps 0 free, which newestId returns for a feed without items.
    const std::optional<qint64> id =
        decimalNumber(attributes.value(QLatin1String("id")), 1, std::numeric_limits<qint64>::max());
    if (!id) return refuse(QStringLiteral("an item's id is not a positive whole number"));
    item.id = *id;

    bool sawTitle = false;
    bool sawText = false;
    bool sawLink = false;
    while (nextToken()) {
      if (xml_.isEndElement()) {
        // Only the title is required. A missing text stays empty and a missing link stays none.
        if (!sawTitle) return refuse(QStringLiteral("the item %1 has no title").arg(item.id));
        return true;
      }
      if (!xml_.isStartElement()) return refuse(QStringLiteral("text between an item's parts"));
      // This view points into the reader and is good only until the next token, so it is not used
      // after a part has been read.
      const QStringView name = xml_.qualifiedName();
      if (name == QLatin1String("title")) {
        if (!once(sawTitle) || !readPlainText(item.title, NewsFeed::kMaxTitleLength)) return false;
      } else if (name == QLatin1String("text")) {
        if (!once(sawText) || !readPlainText(item.text, NewsFeed::kMaxTextLength)) return false;
      } else if (name == QLatin1String("link")) {
        if (!once(sawLink) || !readLink(item.link)) return false;
      } else {
        return unexpectedElement();
      }
    }
    return false;
  }

  // Marks a part of an item as read; false when it was read before.
  bool once(bool& seen) {
    if (seen) return refuse(QStringLiteral("<%1> appears twice in one item").arg(xml_.qualifiedName()));
    seen = true;
    return true;
  }

  // The text of the current element, which may hold no element.
  bool readPlainText(QString& text, int maxCharacters) {
    if (!xml_.attributes().isEmpty()) return unexpectedAttribute(xml_.attributes().first());
    // Reading the text moves the reader on, so the name is copied first for the messages below.
    const QString element = xml_.qualifiedName().toString();
    // On success the reader stands on this element's end tag, which is what lets readItem take the
    // next end tag as the item's own.
    text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml_.hasError()) return refuse(QStringLiteral("<%1> holds more than plain text").arg(element));
    // Characters as the reader sees them, not UTF-16 units.
    if (text.toUcs4().size() > maxCharacters) {
      // 200 characters outside the basic plane take 400 UTF-16 units and still pass as a title;
      // 201 do not.
      return refuse(QStringLiteral("<%1> is longer than %2 characters").arg(element).arg(maxCharacters));
    }
    return true;
  }

  bool readLink(std::optional<QUrl>& link) {
    QString text;
    if (!readPlainText(text, NewsFeed::kMaxTextLength)) return false;
    text = text.trimmed();
    // An empty or blank link element counts as no link and does not refuse the item.
    if (text.isEmpty()) return true;
    // Strict mode makes a malformed address invalid instead of repairing it, and the check below
    // then refuses it.
    const QUrl url(text, QUrl::StrictMode);
    if (!NetworkAccessFactory::isAllowedAddress(url)) {
      return refuse(QStringLiteral("a link is not an https address without user information"));
    }
    link = url;
    return true;
  }

  bool unexpectedElement() { return refuse(QStringLiteral("unexpected element <%1>").arg(xml_.qualifiedName())); }

  bool unexpectedAttribute(const QXmlStreamAttribute& attribute) {
    return refuse(QStringLiteral("unexpected attribute %1 of <%2>").arg(attribute.qualifiedName(), xml_.qualifiedName()));
  }

  // Keeps the first reason with its line; always false.
  bool refuse(const QString& reason) {
    // The line is where the reader stands at the refusal; for text that is too long, that is the
    // line of its end tag.
    if (failure_.isEmpty()) failure_ = QStringLiteral("line %1: %2").arg(xml_.lineNumber()).arg(reason);
    return false;
  }

  QXmlStreamReader xml_;
  QString failure_;
};

}  // namespace

std::optional<NewsFeed> NewsFeed::parse(const QByteArray& document, QString* error) {
  return NewsFeedReader(document).read(error);
}

qint64 NewsFeed::newestId() const {
  // Valid ids start at 1, so 0 cannot be mistaken for an item. The order of the items does not
  // matter.
  qint64 newest = 0;
  for (const NewsItem& item : items) newest = std::max(newest, item.id);
  return newest;
}
