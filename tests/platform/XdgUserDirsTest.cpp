/*
 * Feeds the text of a user folder configuration to the parser and compares the resulting list,
 * which keeps one fixed order whatever the text says.
 */
#include <gtest/gtest.h>

#include "platform/XdgUserDirs.h"

namespace {

TEST(XdgUserDirs, ReadsTheDesktopsNamesAndFallsBackToTheUsualOnes) {
  struct Case {
    const char* name;
    QByteArray text;
    std::vector<QByteArray> folders;
  };
  const std::vector<QByteArray> usual = {"/h/Desktop", "/h/Documents", "/h/Downloads", "/h/Music",
                                         "/h/Pictures", "/h/Public", "/h/Templates", "/h/Videos"};
  // In the last row two entries point at the home folder itself and drop out, leaving six of
  // eight, while the relative "Public2" is ignored and the usual "/h/Public" stays.
  const Case cases[] = {
      {"no file", "", usual},
      {"comments and noise only", "# XDG_MUSIC_DIR=\"$HOME/x\"\nnonsense\nXDG_MUSIC_DIR=unquoted\n", usual},
      {"renamed and absolute",
       "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n  XDG_MUSIC_DIR = \"/srv/music/\"\nXDG_VIDEOS_DIR=\"$HOME/Filme\"\n",
       {"/h/Schreibtisch", "/h/Documents", "/h/Downloads", "/srv/music", "/h/Pictures", "/h/Public", "/h/Templates",
        "/h/Filme"}},
      {"switched off and relative",
       "XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=\"$HOME\"\nXDG_PUBLICSHARE_DIR=\"Public2\"\n",
       {"/h/Downloads", "/h/Music", "/h/Pictures", "/h/Public", "/h/Templates", "/h/Videos"}},
  };
  for (const Case& c : cases) EXPECT_EQ(XdgUserDirs::folders("/h/", c.text), c.folders) << c.name;
}

}  // namespace
