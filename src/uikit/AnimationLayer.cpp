/*
 * Keeps model values apart from the animations laid over them, and works out what is drawn only
 * when asked for a given time. Adding an animation tells the host at the root of the tree, which
 * also supplies the time. Finished runs are reported by reportFinishedAnimations(), which searches
 * the whole tree for the earliest unreported end, lets the owning layer report it and searches
 * again, because a delegate may have changed the tree in between.
 */
#include "uikit/AnimationLayer.h"

#include "uikit/AnimationClock.h"
#include "uikit/AnimationDelegate.h"

#include <QRectF>
#include <algorithm>

namespace {

const QString kOpacityKeyPath = QStringLiteral("opacity");
// Bounds the catching up of one report call, should repetitions of zero
// length keep adding runs that have already ended.
constexpr int kMaxReportPasses = 10000;

}  // namespace

AnimationLayer::AnimationLayer(QString name) : name_(std::move(name)) {}

// Sublayers are shared and may outlive this layer; without clearing the back pointer, their root()
// would follow a dangling one.
AnimationLayer::~AnimationLayer() {
  for (const auto& sublayer : sublayers_) sublayer->superlayer_ = nullptr;
}

double AnimationLayer::value(const QString& keyPath) const {
  return values_.value(keyPath, keyPath == kOpacityKeyPath ? 1.0 : 0.0);
}

void AnimationLayer::setValue(const QString& keyPath, double value) {
  values_.insert(keyPath, value);
}

void AnimationLayer::setPosition(const QPointF& position) {
  setValue(QStringLiteral("position.x"), position.x());
  setValue(QStringLiteral("position.y"), position.y());
}

void AnimationLayer::addSublayer(std::shared_ptr<AnimationLayer> layer) {
  layer->superlayer_ = this;
  // Read before the move below leaves `layer` null. The host hears of the new sublayer only if it
  // brings animations still to be reported.
  const bool pending = layer->hasPendingAnimations();
  sublayers_.push_back(std::move(layer));
  if (pending && root().host_) root().host_->layerAnimationsChanged();
}

void AnimationLayer::addAnimation(const BasicAnimation& animation, const QString& key) {
  // Removing first keeps keys unique and puts a replacement last, so it is applied after the
  // others in presentedValue().
  removeAnimation(key);
  entries_.push_back(Entry{key, std::make_shared<BasicAnimation>(animation)});
  if (root().host_) root().host_->layerAnimationsChanged();
}

const BasicAnimation* AnimationLayer::animationForKey(const QString& key) const {
  for (const Entry& entry : entries_) {
    if (entry.key == key) return entry.animation.get();
  }
  return nullptr;
}

QStringList AnimationLayer::animationKeys() const {
  QStringList keys;
  for (const Entry& entry : entries_) keys.append(entry.key);
  return keys;
}

void AnimationLayer::removeAnimation(const QString& key) {
  std::erase_if(entries_, [&key](const Entry& entry) { return entry.key == key; });
}

void AnimationLayer::removeAllAnimations() {
  entries_.clear();
}

double AnimationLayer::currentTime() const {
  const LayerHost* host = root().host_;
  return host ? host->currentTime() : AnimationClock::steady().now();
}

double AnimationLayer::presentedValue(const QString& keyPath, double time) const {
  double result = value(keyPath);
  for (const Entry& entry : entries_) {
    const BasicAnimation& animation = *entry.animation;
    if (animation.keyPath != keyPath || time < animation.beginTime) continue;
    // Past its end, an animation that does not fill forwards stops counting, and the value falls
    // back to the model or to the other animations.
    if (time >= animation.endTime() && !animation.fillsForwards) continue;
    const double progress = animation.progressAt(time);
    // Without a fromValue, the run starts from the result so far. With model 0, a first run to 10
    // at eased progress 0.5 gives 5; a second run to 20, also at 0.5, then gives 5 + 15 * 0.5 =
    // 12.5.
    const double from = animation.fromValue.value_or(result);
    result = from + (animation.toValue - from) * animation.timing.valueAt(progress);
  }
  return result;
}

QRectF AnimationLayer::presentedFrame(double time) const {
  const QPointF position(presentedValue(QStringLiteral("position.x"), time),
                         presentedValue(QStringLiteral("position.y"), time));
  // Position (100, 50) with bounds 40 by 20 and the anchor at (0.5, 0.5) puts the top left at (80,
  // 40).
  const QPointF topLeft(position.x() - anchorPoint_.x() * boundsSize_.width(),
                        position.y() - anchorPoint_.y() * boundsSize_.height());
  return QRectF(topLeft, boundsSize_);
}

bool AnimationLayer::hasPendingAnimations() const {
  // An animation kept after its end stays in entries_ but is marked reported, so it no longer
  // counts as pending.
  const bool ownPending = std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.reported; });
  return ownPending || std::any_of(sublayers_.begin(), sublayers_.end(),
                                   [](const auto& sublayer) { return sublayer->hasPendingAnimations(); });
}

void AnimationLayer::removeAnimationsOfTree() {
  entries_.clear();
  for (const auto& sublayer : sublayers_) sublayer->removeAnimationsOfTree();
}

void AnimationLayer::reportFinishedAnimations(double time) {
  // A delegate may drop this tree; stay alive until done.
  const std::shared_ptr<AnimationLayer> keepAlive = weak_from_this().lock();
  // A tree its host has let go of reports nothing more.
  const LayerHost* host = root().host_;
  // One run at a time, earliest end first across the whole tree, so that a
  // late call replays the ends (and the runs delegates add meanwhile) in the
  // order they would have come.
  for (int pass = 0; pass < kMaxReportPasses && root().host_ == host; ++pass) {
    AnimationLayer* owner = nullptr;
    std::shared_ptr<BasicAnimation> earliest;
    // Searched afresh on each pass, since the last delegate may have added or removed animations
    // or layers.
    findEarliestUnreported(time, owner, earliest);
    if (!earliest) return;
    owner->report(*earliest);
  }
}

void AnimationLayer::findEarliestUnreported(double time, AnimationLayer*& owner,
                                            std::shared_ptr<BasicAnimation>& earliest) {
  for (const Entry& entry : entries_) {
    const double end = entry.animation->endTime();
    // Of equal ends the first found wins: this layer's before its sublayers', and in the order
    // they were added.
    if (entry.reported || end > time || (earliest && end >= earliest->endTime())) continue;
    owner = this;
    earliest = entry.animation;
  }
  for (const auto& sublayer : sublayers_) sublayer->findEarliestUnreported(time, owner, earliest);
}

void AnimationLayer::report(const BasicAnimation& animation) {
  const std::shared_ptr<AnimationLayer> keepAlive = weak_from_this().lock();
  Entry* entry = entryOf(&animation);
  // Marked before the delegate runs, so that a nested reportFinishedAnimations() call cannot
  // report the same run twice.
  entry->reported = true;
  // The local pointer keeps the animation and its delegate alive while the
  // delegate runs, whatever it removes.
  const std::shared_ptr<BasicAnimation> held = entry->animation;
  if (held->removedOnCompletion) {
    // Copied because removeAnimation() takes the key by reference, and erasing would change or
    // destroy the entry's own string during the comparison. `entry` must not be used afterwards.
    const QString key = entry->key;
    removeAnimation(key);
  }
  if (const std::shared_ptr<AnimationDelegate> delegate = held->delegate) delegate->animationDidFinish(*held);
}

// Matches by address rather than key, so a later animation under the same key is not mistaken for
// this one.
AnimationLayer::Entry* AnimationLayer::entryOf(const BasicAnimation* animation) {
  for (Entry& entry : entries_) {
    if (entry.animation.get() == animation) return &entry;
  }
  return nullptr;
}

// Only the topmost layer's host_ counts, so every layer of a tree shares one clock and one
// listener.
const AnimationLayer& AnimationLayer::root() const {
  const AnimationLayer* layer = this;
  while (layer->superlayer_) layer = layer->superlayer_;
  return *layer;
}

AnimationLayer& AnimationLayer::root() {
  AnimationLayer* layer = this;
  while (layer->superlayer_) layer = layer->superlayer_;
  return *layer;
}
