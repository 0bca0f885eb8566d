/*
 * Renders a text field and a button into a recording device and checks that the fonts of their
 * text forbid sub-pixel smoothing exactly when the widget was told to draw without it. The engine
 * notes one value for each text item, and the test compares them all with the flag. The field's
 * text holds a run with its own font, so the flag must reach fonts set by formats too.
 */
#include <gtest/gtest.h>

#include <QPaintEngine>
#include <QTextCharFormat>
#include <functional>
#include <memory>
#include <vector>

#include "RecordingPaintDevice.h"
#include "uikit/AttributedTextField.h"
#include "uikit/CustomButton.h"

namespace {

// Notes, for every text drawn, whether its font allows sub-pixel smoothing.
class SmoothingRecordingEngine : public QPaintEngine {
 public:
  std::vector<bool> smoothed;

  // Claims every feature, so that QPainter passes drawing on instead of emulating it.
  SmoothingRecordingEngine() : QPaintEngine(AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF&, const QTextItem& item) override {
    smoothed.push_back(!(item.font().styleStrategy() & QFont::NoSubpixelAntialias));
  }
  Type type() const override { return User; }
};

// A text whose second word sets a font of its own.
AttributedString twoFontText() {
  AttributedString text{QStringLiteral("plain bold"), {}};
  QTextCharFormat bold;
  bold.setFont(QFont(QStringLiteral("Sans"), 14, QFont::Bold));
  // Start 6 and length 4 cover "bold", since "plain " takes characters 0 to 5.
  text.formats.append({6, 4, bold});
  return text;
}

TEST(TextWithoutFontSmoothing, TheFlagTurnsSmoothingOffForEveryRunOfText) {
  struct Widget {
    const char* name;
    std::function<std::unique_ptr<QWidget>(bool without)> make;
  };
  const Widget widgets[] = {
      {"text field",
       [](bool without) {
         auto field = std::make_unique<AttributedTextField>();
         field->setAttributedStringValue(twoFontText());
         // Set after the text, so the flag has to affect content that is already there.
         field->setDrawsWithoutFontSmoothing(without);
         return std::unique_ptr<QWidget>(std::move(field));
       }},
      {"button title",
       [](bool without) {
         auto button = std::make_unique<CustomButton>();
         button->setText(QStringLiteral("Open it"));
         button->setDrawsTitleWithoutFontSmoothing(without);
         return std::unique_ptr<QWidget>(std::move(button));
       }},
  };
  for (const Widget& widget : widgets) {
    for (bool without : {false, true}) {
      std::unique_ptr<QWidget> shown = widget.make(without);
      shown->resize(300, 40);
      RecordingPaintDevice<SmoothingRecordingEngine> device(300, 40);
      shown->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
      const std::vector<bool>& runs = device.engine.smoothed;
      // With nothing drawn, the loop below would check nothing and pass.
      ASSERT_FALSE(runs.empty()) << widget.name;
      for (bool smoothed : runs) EXPECT_EQ(smoothed, !without) << widget.name << " without=" << without;
    }
  }
}

}  // namespace
