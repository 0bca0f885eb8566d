#pragma once

// Which sender an event goes to.
enum class AnalyticsServiceType {
  measurementProtocol = 0,
  eventService = 1
};
