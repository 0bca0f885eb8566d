#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

// Which control of an alert window a pressed button is: the checkbox or the
// link button, one of the three response buttons, or one of the two
// invisible buttons that the Escape and Return keys press.
class ZVAlertButtonType {
 public:
  enum class Support {
    suppressionButton,
    readMoreButton
  };
  // The index of a response button is its ordinal: the alert reports
  // 1000 + index.
  enum class Response {
    first,
    second,
    third
  };
  enum class Hidden {
    escBtn,
    returnBtn
  };

  ZVAlertButtonType(Support value) : value_(value) {}
  ZVAlertButtonType(Response value) : value_(value) {}
  ZVAlertButtonType(Hidden value) : value_(value) {}

  std::optional<Support> support() const { return get<Support>(); }
  std::optional<Response> response() const { return get<Response>(); }
  std::optional<Hidden> hidden() const { return get<Hidden>(); }

  static int index(Response response) { return static_cast<int>(response); }
  // The support values, then the response values, then the hidden ones.
  static const std::vector<ZVAlertButtonType>& allCases();
  static const std::vector<Response>& allResponses();

  friend bool operator==(const ZVAlertButtonType&, const ZVAlertButtonType&) = default;
  friend auto operator<=>(const ZVAlertButtonType&, const ZVAlertButtonType&) = default;

  std::size_t hash() const { return std::hash<std::size_t>()(value_.index() * 8 + ordinal()); }

 private:
  template <typename T>
  std::optional<T> get() const {
    if (const T* value = std::get_if<T>(&value_)) return *value;
    return std::nullopt;
  }
  std::size_t ordinal() const {
    return std::visit([](auto value) { return static_cast<std::size_t>(value); }, value_);
  }

  std::variant<Support, Response, Hidden> value_;
};

template <>
struct std::hash<ZVAlertButtonType> {
  std::size_t operator()(const ZVAlertButtonType& type) const { return type.hash(); }
};
