/*
 * Builds the one shared instance on first use; an unset opener makes showPreferences do nothing.
 */
#include "lists/ListsServices.h"

ListsServices& ListsServices::shared() {
  static ListsServices services;
  return services;
}

void ListsServices::showPreferences() const {
  if (showPreferences_) showPreferences_();
}
