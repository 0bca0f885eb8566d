/*
 * Maps feed types to file names and looks types up by number. One switch holds each type's stem
 * and the way a sub-bundle identifier is joined to it; promoLinkTypeFileName puts the parts
 * together and adds the extension. A new type needs an entry in that switch, in the list behind
 * the number lookup and in the name switch.
 */
#include "promo/PromoLinkType.h"

#include "foundation/EnumCases.h"

namespace {

struct PromoLinkTypeFile {
  const char* stem;
  // Put between stem and sub-bundle identifier; null: the file has no
  // variants.
  const char* subSeparator;
};

PromoLinkTypeFile promoLinkTypeFileOf(PromoLinkType type) {
  switch (type) {
    case PromoLinkType::tools:
      return {"tools", nullptr};
    case PromoLinkType::news:
      return {"news3", "_"};
    case PromoLinkType::newsPro:
      return {"news3Pro", "_"};
    case PromoLinkType::suiteNews:
      return {"QMnews3", "_"};
    case PromoLinkType::suiteNewsPro:
      return {"QMnews3Pro", ""};
    case PromoLinkType::suiteNewsSuitePro:
      return {"QMnews3QMPro", nullptr};
  }
  // Reached only for a value outside the enum's cases; the file name is then just ".xml".
  return {"", nullptr};
}

}  // namespace

const std::vector<PromoLinkType>& allPromoLinkTypes() {
  static const std::vector<PromoLinkType> types = {PromoLinkType::tools, PromoLinkType::news,
                                                   PromoLinkType::newsPro, PromoLinkType::suiteNews,
                                                   PromoLinkType::suiteNewsPro, PromoLinkType::suiteNewsSuitePro};
  return types;
}

std::optional<PromoLinkType> promoLinkTypeFromRawValue(int rawValue) {
  return enumCaseFromRawValue(allPromoLinkTypes(), rawValue);
}

QString promoLinkTypeName(PromoLinkType type) {
  switch (type) {
    case PromoLinkType::tools:
      return QStringLiteral("tools");
    case PromoLinkType::news:
      return QStringLiteral("news");
    case PromoLinkType::newsPro:
      return QStringLiteral("newsPro");
    case PromoLinkType::suiteNews:
      return QStringLiteral("suiteNews");
    case PromoLinkType::suiteNewsPro:
      return QStringLiteral("suiteNewsPro");
    case PromoLinkType::suiteNewsSuitePro:
      return QStringLiteral("suiteNewsSuitePro");
  }
  return {};
}

QString promoLinkTypeFileName(PromoLinkType type, const std::optional<QString>& subBundleID) {
  const PromoLinkTypeFile file = promoLinkTypeFileOf(type);
  QString name = QString::fromLatin1(file.stem);
  // The test is on the pointer, not on the text, so an empty separator still takes the identifier.
  // With "Ab1", suiteNewsPro gives "QMnews3ProAb1.xml", news gives "news3_Ab1.xml" and tools stays
  // "tools.xml".
  if (file.subSeparator && subBundleID) name += QString::fromLatin1(file.subSeparator) + *subBundleID;
  return name + QStringLiteral(".xml");
}
