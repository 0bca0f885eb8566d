/*
 * Connects the strip's two buttons to the actions given at construction. The closures look the
 * actions up at press time through a weak pointer, and an empty contact action falls back to the
 * shared support window.
 */
#include "windows/ExtraToolsPanelPresenter.h"

#include "uikit/ViewPinning.h"
#include "windows/SupportDialogWindowPresenter.h"
#include "windows/ZVSupportDialogWC.h"

#include <QPointer>

ExtraToolsPanelPresenter::ExtraToolsPanelPresenter(Action showHelpDesk, Action contactUs, QObject* parent)
    : QObject(parent),
      vc_(new ExtraToolsPanelViewController(this)),
      showHelpDesk_(std::move(showHelpDesk)),
      contactUs_(std::move(contactUs)) {
  configurePanel();
}

ExtraToolsPanelPresenter::~ExtraToolsPanelPresenter() = default;

void ExtraToolsPanelPresenter::configurePanel() {
  const QPointer<ExtraToolsPanelPresenter> weakSelf(this);
  // The contact closure comes first here, the reverse of this class's constructor. Both have the
  // same type, so a swap would still compile.
  vc_->configure(
      [weakSelf] {
        if (!weakSelf) return;
        if (weakSelf->contactUs_) {
          weakSelf->contactUs_();
        } else {
          SupportDialogWindowPresenter::shared().showWindow();
        }
      },
      [weakSelf] {
        if (weakSelf && weakSelf->showHelpDesk_) weakSelf->showHelpDesk_();
      });
}

void ExtraToolsPanelPresenter::addTo(QWidget& container) { ViewPinning::addSubviewFillingContainer(container, *view()); }
