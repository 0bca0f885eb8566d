#pragma once

// What the Selected list does with its items; the numbers are those the
// settings store keeps.
enum class CollectionAction : int { remove = 0, move = 1, copy = 2 };
