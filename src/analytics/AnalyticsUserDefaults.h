#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The analytics layer's settings in the standard user defaults: the launch
// history and the user's permission to send anonymous data.
namespace AnalyticsUserDefaults {

inline constexpr const char* kNumberOfLaunchesKey = "a_numberOfLaunches";
inline constexpr const char* kFirstLaunchTimeStampKey = "a_firstLaunchTimeStamp";
// The two time-stamp keys end in "Key": that is part of the stored name.
inline constexpr const char* kCurrentLaunchTimeStampKey = "a_currentLaunchTimeStampKey";
inline constexpr const char* kPreviousLaunchTimeStampKey = "a_previousLaunchTimeStampKey";

// Launches counted so far; 0 when none was stored.
qint64 numberOfLaunches();
void setNumberOfLaunches(qint64 value);
bool hasNumberOfLaunches();

// Whether the user allows anonymous usage data; YES when never set. The
// setting lives with the other general settings (RateDialog); these only
// forward to it, so there is one store.
bool sendAnonymousData();
void setSendAnonymousData(bool value);
QString sendAnonymousDataKey();

// Seconds since 1970 of the first counted launch. When none is stored, `now`
// is stored and returned. A stored value that is not a number reads as NaN.
double firstLaunchTimeStamp(double now);
// Seconds since 1970 of the current launch; none when not stored, NaN when
// the stored value is not a number.
std::optional<double> currentLaunchTimeStamp();

// Moves the values of the older "ga_" keys to the current ones and removes
// the old keys (and "ga:user_id"). An old value replaces a current one, except
// for the permission to send anonymous data, where a NO on either side wins:
// a stale old YES must not undo the user's NO.
void migrateToNewAnalyticsUD();

}  // namespace AnalyticsUserDefaults
