#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/CompactDecimalFormatter.h"
#include "selected/SelectionInfo.h"
#include "selected/SelectionInfoListener.h"
#include "selected/ZVFilesSizePresenterImpl.h"
#include "selected/ZVSelectionInfoUIConfigurator.h"
#include "selected/ZVSelectionInfoViewController.h"

class QWidget;

// Shows a selection summary in a footer of two halves, the size ("1.2" over
// "GB", "selected") and the count ("3" over "Items", "selected"), and draws
// again whenever the summary tells it. Holds its summary strongly and is
// held by it weakly: make it with std::make_shared (the factory does).
// Main thread only.
class ZVSelectionInfoPresenterImpl : public SelectionInfoListener,
                                     public std::enable_shared_from_this<ZVSelectionInfoPresenterImpl> {
 public:
  using SizeConverter = std::function<QString(int64_t bytes)>;

  explicit ZVSelectionInfoPresenterImpl(ZVSelectionInfoUIConfigurator configurator);
  ~ZVSelectionInfoPresenterImpl() override;
  ZVSelectionInfoPresenterImpl(const ZVSelectionInfoPresenterImpl&) = delete;
  ZVSelectionInfoPresenterImpl& operator=(const ZVSelectionInfoPresenterImpl&) = delete;

  // Nothing in the application sets or calls it.
  const std::function<void()>& action() const { return action_; }
  void setAction(std::function<void()> action) { action_ = std::move(action); }
  // The size text, split at its space into number and unit.
  const SizeConverter& sizeConverter() const { return sizeConverter_; }
  void setSizeConverter(SizeConverter converter) { sizeConverter_ = std::move(converter); }

  const std::shared_ptr<SelectionInfo>& selectionInfo() const { return selectionInfo_; }
  // Leaves the old summary's listeners and joins the new one's.
  void setSelectionInfo(std::shared_ptr<SelectionInfo> info);
  void show(std::shared_ptr<SelectionInfo> info);

  // Whether mode 2 shows only the half that is not empty.
  bool hideEmptyComponent() const { return hideEmptyComponent_; }
  void setHideEmptyComponent(bool hide);
  const std::optional<SelectionInfoMode>& currentMode() const { return currentMode_; }
  void setCurrentMode(std::optional<SelectionInfoMode> mode) { currentMode_ = mode; }
  void applyMode(SelectionInfoMode mode);
  void refresh();
  void update() { refresh(); }
  void onSelectionInfoChanged() override { refresh(); }

  // The footer's view, for a panel to embed.
  QWidget* view() { return vc_.view(); }
  ZVSelectionInfoViewController& vc() { return vc_; }
  const CompactDecimalFormatter& compactFormatter() const { return compactFormatter_; }
  ZVFilesSizePresenterImpl& sizePresenter() { return sizePresenter_; }
  ZVFilesSizePresenterImpl& countPresenter() { return countPresenter_; }
  const ZVSelectionInfoUIConfigurator& configurator() const { return configurator_; }

 private:
  SelectionInfoMode modeToShow() const;
  void showSize();
  void showCount();

  // Made before the view controller, which takes their views.
  CompactDecimalFormatter compactFormatter_{3};
  ZVFilesSizePresenterImpl sizePresenter_;
  ZVFilesSizePresenterImpl countPresenter_;
  ZVSelectionInfoViewController vc_;
  ZVSelectionInfoUIConfigurator configurator_;
  std::function<void()> action_;
  SizeConverter sizeConverter_;
  std::shared_ptr<SelectionInfo> selectionInfo_;
  bool hideEmptyComponent_ = false;
  std::optional<SelectionInfoMode> currentMode_;
};
