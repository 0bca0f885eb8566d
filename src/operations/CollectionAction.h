#pragma once

#include <array>
#include <optional>

// What the Selected list does with its items; the numbers are those the
// settings store keeps.
enum class CollectionAction : int {
  remove = 0,
  move = 1,
  copy = 2
};

// Every action, in the order menus list them.
inline constexpr std::array<CollectionAction, 3> allCollectionActions{CollectionAction::remove, CollectionAction::move,
                                                                      CollectionAction::copy};

// The action of a stored or received number; none for anything but 0, 1, 2.
inline constexpr std::optional<CollectionAction> collectionActionFromRawValue(long long raw) {
  switch (raw) {
    case 0:
      return CollectionAction::remove;
    case 1:
      return CollectionAction::move;
    case 2:
      return CollectionAction::copy;
    default:
      return std::nullopt;
  }
}
