#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QAbstractButton;
class QLabel;
class RateStarButton;

// The rate dialog's content: a label asking how many stars the application
// deserves and a row of five stars. Hovering turns the stars gold up to the
// one under the pointer; leaving the row turns them all silver 0.1 s later,
// unless the pointer entered another star in the meantime.
//
// One to three stars open a concern e-mail to the support address, four or
// five the application's store page. The rating is recorded, and the window
// closed, only once the mail program or the page really opened; otherwise
// the window stays and says so, and the user may choose again.
class RateDialogView : public QWidget {
  Q_OBJECT

 public:
  // Runs the work after the delay in seconds, on the main thread.
  using Scheduler = std::function<void(double seconds, std::function<void()> work)>;

  static constexpr double kHoverResetDelay = 0.1;
  static constexpr const char* kVersionTag = "#version#";
  static constexpr int kStarCount = 5;

  explicit RateDialogView(QWidget* parent = nullptr);

  QLabel* deservesLabel() const { return m_pDeservesLabel; }
  // The star for one to five stars.
  RateStarButton* starButton(int number) const;
  // Says why a choice was not recorded; hidden while there is nothing to say.
  QLabel* statusLabel() const { return statusLabel_; }
  // The delayed hover reset goes through this (a single-shot timer unless
  // set), so that tests can run it when they like.
  void setHoverResetScheduler(Scheduler scheduler) { hoverResetScheduler_ = std::move(scheduler); }

  // Puts the build into the window's title and the label; called once the
  // view is in its window. Without a build both keep their tags.
  void awakeFromNib();

  static QString replaceVersionTag(const QString& text, const QString& version);
  // 1 to 5 for the stars, 0 for any other button.
  int getCountStarsFromButton(const QAbstractButton* button) const;
  void fillStarButton(QAbstractButton* button, int starsCount);
  void fillStars(int count);

  void onMouseEnteredButton(QAbstractButton* button);
  void onMouseExitButton(QAbstractButton* button);
  // The action of every star; nothing happens without a button.
  void onButtonPressed(QAbstractButton* sender);
  void onRatedGood();
  void onRatedBad();

  // The concern e-mail's subject and text: the application's name, then
  // who sent it from which build, system and version.
  static QString concernSubject();
  static QString concernBody();

 private:
  void ratingAnswered(bool opened, const QString& failureText);
  void setChoosing(bool choosing);

  QLabel* m_pDeservesLabel = nullptr;
  std::array<RateStarButton*, kStarCount> stars_{};
  QLabel* statusLabel_ = nullptr;
  // Counts hover starts: a delayed reset runs only when no star was entered
  // after the exit that scheduled it.
  std::uint64_t m_nMouseEnterID = 0;
  Scheduler hoverResetScheduler_;
};
