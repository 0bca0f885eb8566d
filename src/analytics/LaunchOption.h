#pragma once

#include <QString>
#include <optional>

// How this run of the application was started.
enum class LaunchOption {
  qm = 0,
  open = 1,
  bq = 2,
  notify = 3,
  helper = 4
};

// "QM", "Open", "BQ", "Notify", "Helper"; "NA" for none.
QString launchOptionText(std::optional<LaunchOption> option);
