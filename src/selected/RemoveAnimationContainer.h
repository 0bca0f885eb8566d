#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

// Stages the review sheet's result over it: still pictures of the list and
// the description fade and slide away, the success scene plays, and a "Show
// details" button comes in that gives the sheet its list back.
class RemoveAnimationContainer {
 public:
  explicit RemoveAnimationContainer(QWidget* parent = nullptr);
  ~RemoveAnimationContainer();
  RemoveAnimationContainer(const RemoveAnimationContainer&) = delete;
  RemoveAnimationContainer& operator=(const RemoveAnimationContainer&) = delete;

  QWidget* view() const { return view_; }
  // Called when the user leaves the transition.
  void setHideAnimationCompletion(std::function<void()> completion) { hideAnimationCompletion_ = std::move(completion); }
  void showResults(QWidget* contentView, QWidget* descriptionView, const std::vector<QWidget*>& fadeOutViews,
                   const std::vector<QWidget*>& fadeInViews, const QString& sizeText, const QString& countText);
  void hideResults();

 private:
  QPointer<QWidget> view_;
  std::vector<QPointer<QWidget>> viewsToHide_;
  std::function<void()> hideAnimationCompletion_;
};
