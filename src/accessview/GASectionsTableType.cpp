#include "accessview/GASectionsTableType.h"

#include "accessview/GrantAccessHelpViewLocalizable.h"

namespace GASectionsTableTypes {
namespace {

struct SectionRowInfo {
  const char* nameKey;
  const char* icon;
};

// By row; "Full Disk Access" and "Files and Folders" share one icon.
constexpr std::array<SectionRowInfo, 9> kSectionRows = {{
    {"GAHV_sectionsTableMicrophone", "pref_ga_sections_microphone"},
    {"GAHV_sectionsTableSpeechRecognition", "pref_ga_sections_speech_recognition"},
    {"GAHV_sectionsTableAccessibility", "pref_ga_sections_accessibility"},
    {"GAHV_sectionsTableInputMonitoring", "pref_ga_sections_input_monitoring"},
    {"GAHV_sectionsTableFullDiskAccess", "pref_ga_sections_input_folder"},
    {"GAHV_sectionsTableFilesandFolders", "pref_ga_sections_input_folder"},
    {"GAHV_sectionsTableScreenRecording", "pref_ga_sections_screen_recording"},
    {"GAHV_sectionsTableMediaandAppleMusic", "pref_ga_sections_media_and_music"},
    {"GAHV_sectionsTableHomeKit", "pref_ga_sections_home"},
}};

}  // namespace

const std::array<GASectionsTableType, 9>& allCases() {
  static const std::array<GASectionsTableType, 9> cases = {
      GASectionsTableType::microphone,
      GASectionsTableType::speechRecognition,
      GASectionsTableType::accessibility,
      GASectionsTableType::inputMonitoring,
      GASectionsTableType::fullDiskAccess,
      GASectionsTableType::filesAndFolders,
      GASectionsTableType::screenRecording,
      GASectionsTableType::mediaandAppleMusic,
      GASectionsTableType::homeKit,
  };
  return cases;
}

const char* nameKey(GASectionsTableType type) { return kSectionRows.at(static_cast<size_t>(type)).nameKey; }

QString name(GASectionsTableType type) { return GrantAccessHelpViewLocalizable::text(nameKey(type)); }

QString iconName(GASectionsTableType type) {
  return QString::fromLatin1(kSectionRows.at(static_cast<size_t>(type)).icon);
}

}  // namespace GASectionsTableTypes
