/*
 * Checks that ApplicationPalette::apply() gives Qt's own menus, dialogs and tool tips dark
 * backgrounds with light text. The palette and style belong to the whole application, so the test
 * saves them first and puts them back when it leaves. It then compares pairs of background and
 * text roles in a table.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QStyle>
#include <QToolTip>

#include "appstyle/ApplicationPalette.h"
#include "appstyle/FigmaColor.h"

namespace {

// Puts the palette and style the test program had back.
struct PaletteScope {
  // The members read the current state as the object is built, so it must be created before
  // apply() is called.
  QPalette palette = QApplication::palette();
  QPalette toolTips = QToolTip::palette();
  QString style = QApplication::style()->name();
  ~PaletteScope() {
    // The style goes back first because setting a style can change the application palette, which
    // the next line then restores.
    QApplication::setStyle(style);
    QApplication::setPalette(palette);
    QToolTip::setPalette(toolTips);
  }
};

// Lightness runs from 0 to 255, and values from 80 to 200 count as neither dark nor light.
bool isDark(const QColor& color) { return color.lightness() < 80; }
bool isLight(const QColor& color) { return color.lightness() > 200; }

// Qt's own menus, tool tips and dialogs take the design's dark colours with
// light text, in every state a user meets.
TEST(ApplicationPalette, QtsOwnWindowsAreDarkWithLightText) {
  PaletteScope scope;
  ApplicationPalette::apply();
  QMenu menu;
  QFileDialog dialog;
  // A native dialog would be drawn by the platform and would not use this palette.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  struct Case {
    const char* name;
    QPalette palette;
    QPalette::ColorRole background;
    QPalette::ColorRole text;
  };
  const Case cases[] = {
      {"menu", menu.palette(), QPalette::Window, QPalette::WindowText},
      {"dialog", dialog.palette(), QPalette::Window, QPalette::WindowText},
      {"dialog's lists and fields", dialog.palette(), QPalette::Base, QPalette::Text},
      {"dialog's buttons", dialog.palette(), QPalette::Button, QPalette::ButtonText},
      {"tool tip", QToolTip::palette(), QPalette::ToolTipBase, QPalette::ToolTipText},
  };
  for (const Case& c : cases) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      EXPECT_TRUE(isDark(c.palette.color(group, c.background))) << c.name << " background " << group;
      EXPECT_TRUE(isLight(c.palette.color(group, c.text))) << c.name << " text " << group;
    }
    // Disabled text stays readable but dimmer than the text.
    EXPECT_LT(c.palette.color(QPalette::Disabled, c.text).alphaF(), 1.0) << c.name;
  }
  EXPECT_EQ(menu.palette().color(QPalette::Active, QPalette::Highlight), nsColor(FigmaColor::blue_1_100percents));
  EXPECT_EQ(menu.palette().color(QPalette::Active, QPalette::WindowText), nsColor(FigmaColor::text_main_100percents));
  EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
}

}  // namespace
