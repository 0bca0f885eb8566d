#pragma once

#include <QString>
#include <array>

// The rows of the illustration's privacy sections list, in list order.
enum class GASectionsTableType {
  microphone = 0,
  speechRecognition = 1,
  accessibility = 2,
  inputMonitoring = 3,
  fullDiskAccess = 4,
  filesAndFolders = 5,
  screenRecording = 6,
  mediaandAppleMusic = 7,
  homeKit = 8,
};

// What each row shows.
namespace GASectionsTableTypes {

const std::array<GASectionsTableType, 9>& allCases();
// The row's name, looked up anew.
QString name(GASectionsTableType type);
// The name of the row's icon image.
QString iconName(GASectionsTableType type);

}  // namespace GASectionsTableTypes
