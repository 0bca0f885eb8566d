#pragma once

#include <QString>
#include <utility>
#include <vector>

// The texts of the support e-mail (string table "EmailLocalizable"): the
// subjects offered to the support dialog and the signature that ends every
// message. Looked up anew on every call.
class EmailLocalizable {
 public:
  static constexpr const char* kTable = "EmailLocalizable";

  static QString subjectComplaint();
  static QString subjectConcern();
  static QString subjectPremiumSupport();
  // "Sent from:" and, on the next line, `computer` put in as given.
  static QString signatureForComputer(const QString& computer);

  // Every key of the table with its English text.
  static const std::vector<std::pair<QString, QString>>& englishTexts();
};
