/*
 * Chains copies of base animations without a counter: which run comes next is read back from the
 * key of the finished one. start() adds run 0 of the bases set so far; animationDidFinish() finds
 * the key, reports the run and has addRepetition() add the next.
 */
#include "uikit/RepeatingAnimationsManager.h"

#include "uikit/AnimationLayer.h"

namespace {

// Index and repetition of a key "i-n"; 0 for a part that is no number, both
// 0 unless the key has exactly two parts.
std::pair<int, int> indexAndRepetitionOf(const QString& key) {
  const QStringList parts = key.split(QLatin1Char('-'));
  if (parts.size() != 2) return {0, 0};
  return {parts[0].toInt(), parts[1].toInt()};
}

}  // namespace

std::shared_ptr<RepeatingAnimationsManager> RepeatingAnimationsManager::create(
    const std::shared_ptr<AnimationLayer>& layer, double repeatingInterval) {
  return std::shared_ptr<RepeatingAnimationsManager>(new RepeatingAnimationsManager(layer, repeatingInterval));
}

RepeatingAnimationsManager::RepeatingAnimationsManager(const std::shared_ptr<AnimationLayer>& layer,
                                                       double repeatingInterval)
    : layer_(layer), repeatingInterval_(repeatingInterval) {}

QString RepeatingAnimationsManager::repetitionKey(int index, int repetition) {
  return QStringLiteral("%1-%2").arg(index).arg(repetition);
}

void RepeatingAnimationsManager::start() {
  for (int index = 0; index < static_cast<int>(baseAnimations_.size()); ++index) addRepetition(index, 0);
}

void RepeatingAnimationsManager::start(double shift) {
  for (int index = 0; index < static_cast<int>(baseAnimations_.size()); ++index) addRepetition(index, 0, shift);
}

void RepeatingAnimationsManager::addRepetition(int index, int repetition, std::optional<double> shift) {
  if (index < 0 || index >= static_cast<int>(baseAnimations_.size())) return;
  BasicAnimation& base = baseAnimations_[static_cast<size_t>(index)];
  // Written to the stored base, so later runs inherit the shift; run 0 moved from 10 to 9 puts run
  // 1 at 9 plus the interval.
  if (shift) base.beginTime -= *shift;
  const std::shared_ptr<AnimationLayer> layer = layer_.lock();
  if (!layer) return;
  BasicAnimation run = base;
  // Counted from the base and not from the end of the previous run, so late callbacks add no
  // drift: base 10 and interval 2 put run 3 at 16.
  run.beginTime = base.beginTime + repeatingInterval_ * repetition;
  run.delegate = shared_from_this();
  layer->addAnimation(run, repetitionKey(index, repetition));
}

void RepeatingAnimationsManager::animationDidFinish(const BasicAnimation& animation) {
  const std::shared_ptr<AnimationLayer> layer = layer_.lock();
  if (!layer) return;
  // The key of this very run, not of an equal one.
  QString key;
  for (const QString& candidate : layer->animationKeys()) {
    if (layer->animationForKey(candidate) == &animation) {
      key = candidate;
      break;
    }
  }
  if (key.isNull()) return;
  const auto [index, repetition] = indexAndRepetitionOf(key);
  // Called before the next run is added, so bases changed by the callback already count for it;
  // addRepetition() checks the index again.
  if (onFinishedAnimation_) onFinishedAnimation_(index, static_cast<int>(baseAnimations_.size()));
  addRepetition(index, repetition + 1);
  // When run 3 ends, run 4 is added and run 2 goes; run 3 stays until run 4 ends.
  if (repetition >= 1) layer->removeAnimation(repetitionKey(index, repetition - 1));
}
