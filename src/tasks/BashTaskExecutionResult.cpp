#include "tasks/BashTaskExecutionResult.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// The line breaks of the output: U+000A to U+000D, U+0085, U+2028, U+2029.
// A CR LF pair therefore leaves an empty line between its two halves.
bool isOutputLineBreak(QChar character) {
  const char16_t unit = character.unicode();
  return (unit >= 0x0A && unit <= 0x0D) || unit == 0x85 || unit == 0x2028 || unit == 0x2029;
}

QStringList outputLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype index = 0; index < text.size(); ++index) {
    if (!isOutputLineBreak(text.at(index))) continue;
    lines.append(text.mid(start, index - start));
    start = index + 1;
  }
  lines.append(text.mid(start));
  return lines;
}

// A whole decimal number with an optional sign and no blanks, within 64 bits.
std::optional<qint64> markerCode(const QString& field) {
  qsizetype digitsStart = (field.startsWith('+') || field.startsWith('-')) ? 1 : 0;
  if (digitsStart == field.size()) return std::nullopt;
  for (qsizetype index = digitsStart; index < field.size(); ++index) {
    const char16_t unit = field.at(index).unicode();
    if (unit < '0' || unit > '9') return std::nullopt;
  }
  bool fits = false;
  const qint64 code = field.toLongLong(&fits);
  if (!fits) return std::nullopt;
  return code;
}

// The code of a marker line: "ZVERROR;" first, then exactly three fields once
// empty ones are dropped, the second "1", the third a code.
std::optional<qint64> markerLineCode(const QString& line) {
  if (!line.startsWith(QLatin1String("ZVERROR;"))) return std::nullopt;
  const QStringList fields = line.split(';', Qt::SkipEmptyParts);
  if (fields.size() != 3 || fields.at(1) != QLatin1String("1")) return std::nullopt;
  return markerCode(fields.at(2));
}

// The lines after a marker up to its closing line; leading empty lines drop
// out, later ones stay.
QString markerMessage(const QStringList& lines, qsizetype markerIndex) {
  QString message;
  for (qsizetype index = markerIndex + 1; index < lines.size(); ++index) {
    const QString& line = lines.at(index);
    if (line == QLatin1String(BashTaskExecutionResult::kMarkerEnd)) break;
    if (!message.isEmpty()) message.append('\n');
    message.append(line);
  }
  return message;
}

}  // namespace

std::optional<QList<Error>> BashTaskExecutionResult::errorsFromOutputAt(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return errorsFromOutputData(file.readAll());
}

std::optional<QList<Error>> BashTaskExecutionResult::errorsFromOutputData(const QByteArray& output) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(output);
  if (decoder.hasError()) return std::nullopt;

  const QStringList lines = outputLines(text);
  QList<Error> errors;
  // Every line is looked at, message lines of an earlier marker included.
  for (qsizetype index = 0; index < lines.size(); ++index) {
    const std::optional<qint64> code = markerLineCode(lines.at(index));
    if (!code) continue;
    errors.append(Error{QString::fromLatin1(kErrorDomain), *code, markerMessage(lines, index), {}});
  }
  if (errors.isEmpty()) return std::nullopt;
  return errors;
}
