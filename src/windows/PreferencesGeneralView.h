#pragma once

#include "windows/PreferencesViewProtocol.h"

#include <QWidget>

class AttributedTextField;
class PreferencesCheckboxButton;
class SeparatorView;
class ZVTextViewContainer;

// The General tab: one checkbox per general setting, each read from the
// settings when the tab is shown and written the moment it is pressed. The
// anonymous-data row, with its description and separator, is built but kept
// hidden. The hidden-files row shows under a separator with its warning: a
// hidden item's lock note sends the user here to allow its removal.
class PreferencesGeneralView : public QWidget, public PreferencesViewProtocol {
  Q_OBJECT

 public:
  explicit PreferencesGeneralView(QWidget* parent = nullptr);

  PreferencesCheckboxButton* playSoundBySelectionCheckbox() const { return playSoundBySelectionCheckbox_; }
  PreferencesCheckboxButton* playSoundOnTheFinishOfScanningCheckbox() const {
    return playSoundOnTheFinishOfScanningCheckbox_;
  }
  PreferencesCheckboxButton* showHintForSelectedItemCheckbox() const { return showHintForSelectedItemCheckbox_; }
  PreferencesCheckboxButton* regularHintCheckbox() const { return regularHintCheckbox_; }
  ZVTextViewContainer* sendAnonymousDataTextView() const { return sendAnonymousDataTextView_; }
  PreferencesCheckboxButton* sendAnonymousDataCheckbox() const { return sendAnonymousDataCheckbox_; }
  PreferencesCheckboxButton* allowRemovingHiddenFiles() const { return allowRemovingHiddenFiles_; }
  AttributedTextField* allowRemovingHiddenFilesWarningLabel() const { return allowRemovingHiddenFilesWarningLabel_; }
  SeparatorView* separatorView() const { return separatorView_; }
  SeparatorView* separatorView1() const { return separatorView1_; }

  void loadDefaultInformation() override {}
  // Sets every checkbox from its setting.
  void updateData() override;

  // The checkboxes' actions: each stores true for a ticked box and false
  // for any other state, mixed included.
  void playSoundBySelectionChanged();
  void playSoundOnTheFinishOfScanningChanged();
  void showHintForSelectedItemChanged();
  void regularHintChanged();
  // Posts the analytics-disabled notification when the setting reads false
  // afterwards.
  void sendAnonymousDataChanged();
  // Posts "allowRemovingHiddenFilesChanged" whatever the new value.
  void onAllowRemovingHiddenFilesPressed();

 private:
  PreferencesCheckboxButton* addCheckbox(void (PreferencesGeneralView::*action)());
  void setUpSendAnonymousDataText();
  void setUpCheckboxTitles();
  void setUpWarningLabel();
  void hideUnofferedRows();

  PreferencesCheckboxButton* playSoundBySelectionCheckbox_;
  PreferencesCheckboxButton* playSoundOnTheFinishOfScanningCheckbox_;
  PreferencesCheckboxButton* showHintForSelectedItemCheckbox_;
  PreferencesCheckboxButton* regularHintCheckbox_;
  SeparatorView* separatorView_;
  PreferencesCheckboxButton* sendAnonymousDataCheckbox_;
  ZVTextViewContainer* sendAnonymousDataTextView_;
  SeparatorView* separatorView1_;
  PreferencesCheckboxButton* allowRemovingHiddenFiles_;
  AttributedTextField* allowRemovingHiddenFilesWarningLabel_;
};
