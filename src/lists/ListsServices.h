#pragma once

#include <functional>
#include <memory>

class ListsCollection;

// What the lists reach above them without linking it: the Selected list
// (held weakly, and unset until the Selected list exists) and the way to the
// Preferences window. The main window sets both; every caller copes with
// either unset. Main thread only.
class ListsServices {
 public:
  static ListsServices& shared();

  // The Selected list, or null while there is none.
  std::shared_ptr<ListsCollection> collection() const { return collection_.lock(); }
  void setCollection(std::weak_ptr<ListsCollection> collection) { collection_ = std::move(collection); }

  // Opens the Preferences on the tab where hidden items can be allowed;
  // nothing while no opener is set.
  void showPreferences() const;
  void setShowPreferences(std::function<void()> opener) { showPreferences_ = std::move(opener); }

 private:
  std::weak_ptr<ListsCollection> collection_;
  std::function<void()> showPreferences_;
};
