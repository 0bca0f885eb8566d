#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>
#include <optional>

class ZVAnalyticsDataSource;
struct ZVAnalyticsEvent;

// One event as a measurement-protocol query: the event and the application's
// common properties, in a fixed order, sent as one GET of the collect
// endpoint. The answer is never looked at.
class ZVGooglePayload {
 public:
  // The launch figures the query carries; the sender reads them from the
  // sessions manager.
  struct SessionFigures {
    std::int64_t numberOfLaunches = 0;
    std::int64_t daysSinceFirstLaunch = 0;
    std::int64_t daysFromPrevStart = 0;
  };

  // The setting that names the collect endpoint: an https address (or http to
  // a loopback host) whose path is "/collect"; anything else counts as none.
  static constexpr const char* kCollectURLKey = "AnalyticsCollectURL";
  // The fixed stand-in for the protocol's client id: no user or machine id.
  static constexpr const char* kClientIdStandIn = "Cliend id was removed";

  // Adds every parameter but "z".
  ZVGooglePayload(const ZVAnalyticsEvent& event, const ZVAnalyticsDataSource& dataSource,
                  const SessionFigures& figures);

  const QString& data() const { return data_; }

  // Appends "key=value" (after "&" when the query is not empty), the value
  // encoded by `encodedValue`; a value that cannot be encoded adds nothing.
  void addParameter(const QString& key, const QString& value);
  // Adds "z" and starts the GET; returns at once. Without a usable collect
  // endpoint nothing is sent.
  void sendRequest();

  // `text` with only letters and digits (of any script) kept; every other
  // character becomes "%XX" per UTF-8 byte, upper-case hex. None for text
  // that is not valid UTF-16 (a lone surrogate).
  static std::optional<QString> encodedValue(const QString& text);
  // The configured collect endpoint followed by "?", or none.
  static std::optional<QString> collectEndpoint();

 private:
  QString data_;
};
