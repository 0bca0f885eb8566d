/*
 * Maps a section's enum value to what its row shows by using the value itself as an index into one
 * constant table. The table holds a function for each name and a plain string for each icon, so
 * names are fetched on every call while icon names stay fixed. The enum's numbers, the table and
 * allCases() must therefore keep the same order.
 */
#include "accessview/GASectionsTableType.h"

#include "accessview/GrantAccessHelpViewLocalizable.h"

namespace GASectionsTableTypes {
namespace {

using GALocalizable = GrantAccessHelpViewLocalizable;

// A function pointer can sit in a constexpr table; a QString looked up at run time could not.
struct SectionRowInfo {
  QString (*name)();
  const char* icon;
};

// By row; "Full Disk Access" and "Files and Folders" share one icon.
constexpr std::array<SectionRowInfo, 9> kSectionRows = {{
    {&GALocalizable::sectionsTableMicrophone, "pref_ga_sections_microphone"},
    {&GALocalizable::sectionsTableSpeechRecognition, "pref_ga_sections_speech_recognition"},
    {&GALocalizable::sectionsTableAccessibility, "pref_ga_sections_accessibility"},
    {&GALocalizable::sectionsTableInputMonitoring, "pref_ga_sections_input_monitoring"},
    {&GALocalizable::sectionsTableFullDiskAccess, "pref_ga_sections_input_folder"},
    {&GALocalizable::sectionsTableFilesAndFolders, "pref_ga_sections_input_folder"},
    {&GALocalizable::sectionsTableScreenRecording, "pref_ga_sections_screen_recording"},
    {&GALocalizable::sectionsTableMediaandAppleMusic, "pref_ga_sections_media_and_music"},
    {&GALocalizable::sectionsTableHomeKit, "pref_ga_sections_home"},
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

// fullDiskAccess is 4 and so reads the fifth entry; at() throws std::out_of_range for a value cast
// from outside 0 to 8.
QString name(GASectionsTableType type) { return kSectionRows.at(static_cast<size_t>(type)).name(); }

QString iconName(GASectionsTableType type) {
  return QString::fromLatin1(kSectionRows.at(static_cast<size_t>(type)).icon);
}

}  // namespace GASectionsTableTypes
