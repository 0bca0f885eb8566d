#pragma once

#include <QString>

// One row of the preview's information table: a labelled value, or a note
// shown on a badge (then `value` is empty and `name` holds the note).
struct PreviewParameter {
  enum class Kind {
    string,
    tag
  };

  Kind kind = Kind::string;
  QString name;
  QString value;

  static PreviewParameter string(QString name, QString value) { return {Kind::string, std::move(name), std::move(value)}; }
  static PreviewParameter tag(QString text) { return {Kind::tag, std::move(text), QString()}; }
  bool operator==(const PreviewParameter&) const = default;
};
