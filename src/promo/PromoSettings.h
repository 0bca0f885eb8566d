#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The promotion addresses the rest of the application reads, filled once
// from the settings and the link tables by LoadTrevantData (when the
// promotion manager is first asked for). Before that the texts are empty and
// the addresses none. Main thread only.
class PromoSettings {
 public:
  PromoSettings() = delete;

  // Fills, in this order: the application-store page, the more-products
  // page (link 5), the catalogue feed (tools.xml of the free directory), the
  // server's promo directory, the news feed and the product page (link 7).
  static void LoadTrevantData();
  // Forgets what LoadTrevantData filled.
  static void unload();

  static QString getLinkToAppPageInAppStore();
  static QString getRateTheAppButtonName();
  // The application-store page as an address; none while its text is empty.
  static std::optional<QUrl> getRateTheAppLink();
  static std::optional<QUrl> getMoreProductsLink();
  static std::optional<QUrl> getKelvetXMLWebURL();
  static std::optional<QUrl> getNewsXMLWebURL();
  static std::optional<QUrl> getTamrinProductURLonZelvane();
  static std::optional<QUrl> getServerPromoDirectory();
};
