/*
 * Lists the link sources and maps each one to two fixed strings, which may differ: bq has the tag
 * "BQ_8" but the short name "BQ".
 */
#include "windows/ZVAboutLinkSource.h"

const std::vector<ZVAboutLinkSource>& allZVAboutLinkSources() {
  // Built on the first call and shared afterwards. A new enumerator must be added here by hand, or
  // ZVAboutLinks::allCases() leaves out its links.
  static const std::vector<ZVAboutLinkSource> sources = {ZVAboutLinkSource::qm, ZVAboutLinkSource::bq,
                                                         ZVAboutLinkSource::qln, ZVAboutLinkSource::vsl,
                                                         ZVAboutLinkSource::tolvern, ZVAboutLinkSource::pendrel};
  return sources;
}

QString aboutLinkSourceCampaignTag(ZVAboutLinkSource source) {
  switch (source) {
    case ZVAboutLinkSource::qm:
      return QStringLiteral("QM_3");
    case ZVAboutLinkSource::bq:
      return QStringLiteral("BQ_8");
    case ZVAboutLinkSource::qln:
      return QStringLiteral("QLN");
    case ZVAboutLinkSource::vsl:
      return QStringLiteral("VSL_4");
    case ZVAboutLinkSource::tolvern:
      return QStringLiteral("Tolvern");
    case ZVAboutLinkSource::pendrel:
      return QStringLiteral("Pendrel");
  }
  // Reached only by a value outside the enumerators, for instance one cast from an integer; the
  // result is then a null string.
  return {};
}

QString aboutLinkSourceShortName(ZVAboutLinkSource source) {
  switch (source) {
    case ZVAboutLinkSource::qm:
      return QStringLiteral("QM");
    case ZVAboutLinkSource::bq:
      return QStringLiteral("BQ");
    case ZVAboutLinkSource::qln:
      return QStringLiteral("QLN");
    case ZVAboutLinkSource::vsl:
      return QStringLiteral("VSL");
    case ZVAboutLinkSource::tolvern:
      return QStringLiteral("Tolvern");
    case ZVAboutLinkSource::pendrel:
      return QStringLiteral("Pendrel");
  }
  return {};
}
