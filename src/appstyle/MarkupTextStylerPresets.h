#pragma once

#include "appstyle/MarkupTextStyler.h"
#include "appstyle/ParagraphStyle.h"

#include <memory>

// Ready stylers of the older, fixed-font screens, each built on first use
// and shared for the life of the process; a setter replaces one for every
// later reader. Main thread only.
class MarkupTextStylerPresets {
 public:
  // The default paragraph without tightening for truncation.
  static ParagraphStyle defaultParagraph();

  static std::shared_ptr<MarkupTextStyler> bottomBarStatusLabel();
  static void setBottomBarStatusLabel(std::shared_ptr<MarkupTextStyler> styler);
  static std::shared_ptr<MarkupTextStyler> grandAccessMarkupTextStyler();
  static void setGrandAccessMarkupTextStyler(std::shared_ptr<MarkupTextStyler> styler);
  static std::shared_ptr<MarkupTextStyler> rateDialogRemindMeLaterBridge();
  static void setRateDialogRemindMeLaterBridge(std::shared_ptr<MarkupTextStyler> styler);
  static std::shared_ptr<MarkupTextStyler> welcomeScreenLabelUnderTitleStyle();
  static void setWelcomeScreenLabelUnderTitleStyle(std::shared_ptr<MarkupTextStyler> styler);
  static std::shared_ptr<MarkupTextStyler> welcomeScreenClickConfirmStyle();
  static void setWelcomeScreenClickConfirmStyle(std::shared_ptr<MarkupTextStyler> styler);
  static std::shared_ptr<MarkupTextStyler> supportedDocumentTypesNameStyle();
  static void setSupportedDocumentTypesNameStyle(std::shared_ptr<MarkupTextStyler> styler);
};
