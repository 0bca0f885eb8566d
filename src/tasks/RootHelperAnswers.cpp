/*
 * Turns the output of root's helpers into a table from path to answer. Parsing splits the output
 * into lines and the lines into fields, passes over lines that do not have the shape of an answer,
 * and decodes the fields of the rest. Paths lose their trailing slashes both when stored and when
 * looked up, so "/a/" finds the answer given for "/a".
 */
#include "tasks/RootHelperAnswers.h"

#include <QList>

#include "tasks/standins/StandInText.h"

namespace {

// Stops at one character, so "/" stays "/".
QByteArray withoutTrailingSlashes(QByteArray path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  return path;
}

QByteArray fieldBytes(const QByteArray& field) {
  return QByteArray::fromStdString(StandInText::fromOneLine(field.toStdString()));
}

}  // namespace

RootHelperAnswers RootHelperAnswers::parse(const QByteArray& output) {
  RootHelperAnswers answers;
  for (const QByteArray& line : output.split('\n')) {
    const QList<QByteArray> fields = line.split('\t');
    std::optional<Answer::Kind> kind;
    if (fields.size() >= 3 && fields.size() <= 6 && fields[0] == "trashed") kind = Answer::Kind::trashed;
    if (fields.size() == 2 && fields[0] == "removed") kind = Answer::Kind::removed;
    if (fields.size() == 3 && fields[0] == "partly-removed") kind = Answer::Kind::partlyRemoved;
    if (fields.size() == 3 && fields[0] == "refused") kind = Answer::Kind::refused;
    if (!kind || fields[1].isEmpty()) continue;
    // Splitting comes before decoding, and a field the line does not have reads as empty.
    const auto field = [&fields](qsizetype index) { return fields.size() > index ? fieldBytes(fields[index]) : QByteArray(); };
    const QByteArray detail = field(2);
    // The field count alone is not enough: "refused", a path and an empty third field make three
    // fields, yet give no reason.
    if (*kind != Answer::Kind::removed && detail.isEmpty()) continue;
    // The last field given says something.
    if (fields.size() > 3 && field(fields.size() - 1).isEmpty()) continue;
    // insert replaces an earlier entry, which is how the last answer for a path wins.
    answers.answers_.insert(withoutTrailingSlashes(fieldBytes(fields[1])), Answer{*kind, detail, field(3), field(4), field(5)});
  }
  return answers;
}

std::optional<RootHelperAnswers::Answer> RootHelperAnswers::of(const QByteArray& path) const {
  const auto found = answers_.constFind(withoutTrailingSlashes(path));
  if (found == answers_.constEnd()) return std::nullopt;
  return *found;
}

QHash<QByteArray, QByteArray> RootHelperAnswers::trashedPaths() const {
  QHash<QByteArray, QByteArray> paths;
  for (auto answer = answers_.constBegin(); answer != answers_.constEnd(); ++answer) {
    if (answer->kind == Answer::Kind::trashed) paths.insert(answer.key(), answer->detail);
  }
  return paths;
}
