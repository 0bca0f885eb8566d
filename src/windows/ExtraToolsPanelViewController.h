#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "uikit/HoverCustomButton.h"

// The strip of two icon buttons the main window shows: contact and help
// desk. It only draws them and reports presses; what a press does is a
// closure its owner configures. The view is made and set up on creation.
class ExtraToolsPanelViewController : public QObject {
  Q_OBJECT

 public:
  using Block = std::function<void()>;

  explicit ExtraToolsPanelViewController(QObject* parent = nullptr);
  ~ExtraToolsPanelViewController() override;

  QWidget* view() const { return view_; }

  const Block& contactUsBlock() const { return contactUsBlock_; }
  void setContactUsBlock(Block block) { contactUsBlock_ = std::move(block); }
  const Block& showHelpDeskBlock() const { return showHelpDeskBlock_; }
  void setShowHelpDeskBlock(Block block) { showHelpDeskBlock_ = std::move(block); }
  HoverCustomButton* showHelpDeskButton() const { return showHelpDeskButton_; }
  HoverCustomButton* contactUsButton() const { return contactUsButton_; }

  // Replaces both closures.
  void configure(Block contactUsBlock, Block showHelpDeskBlock);

  // The buttons' actions: each runs its closure when one is set.
  void showContactUsAction();
  void showHelpDeskAction();

 private:
  void loadView();
  void viewDidLoad();

  Block contactUsBlock_;
  Block showHelpDeskBlock_;
  QPointer<HoverCustomButton> showHelpDeskButton_;
  QPointer<HoverCustomButton> contactUsButton_;
  QPointer<QWidget> view_;
};
