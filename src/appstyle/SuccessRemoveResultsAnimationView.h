#pragma once

#include <QString>
#include <QWidget>

// The success scene after a run: a shadow ring swells and fades, a disc pops
// up, a check mark is drawn and three lines of text slide in; it plays once
// and stays in its final state.
class SuccessRemoveResultsAnimationView : public QWidget {
 public:
  explicit SuccessRemoveResultsAnimationView(QWidget* parent = nullptr);

  void playSuccessAnimation(const QString& sizeText, const QString& summaryText, double delay);
  double showResultsDelay() const { return showResultsDelay_; }

 private:
  double showResultsDelay_ = 0.0;
};
