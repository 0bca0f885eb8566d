#pragma once

#include "uikit/BasicAnimation.h"

#include <QHash>
#include <QIcon>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class AnimationLayer;

// What a tree of layers hangs from: the clock its animations run on, told
// when an animation is added anywhere in the tree.
class LayerHost {
 public:
  virtual ~LayerHost() = default;
  virtual double currentTime() const = 0;
  virtual void layerAnimationsChanged() = 0;
};

// A drawn rectangle with numeric values by key path ("position.x",
// "position.y", "opacity"), optional image contents, sublayers and keyed
// basic animations. The values set here are the model; what is drawn at a
// time is the model with the animations of that time applied on top
// (presentedValue). Coordinates are Qt's: y grows downwards. Layers live in
// shared pointers (create them with std::make_shared); the main thread only.
class AnimationLayer : public std::enable_shared_from_this<AnimationLayer> {
 public:
  explicit AnimationLayer(QString name = QString());
  ~AnimationLayer();
  AnimationLayer(const AnimationLayer&) = delete;
  AnimationLayer& operator=(const AnimationLayer&) = delete;

  const QString& name() const { return name_; }

  // The model value; "opacity" is 1 until set, every other key path 0.
  double value(const QString& keyPath) const;
  void setValue(const QString& keyPath, double value);
  void setPosition(const QPointF& position);

  QSizeF boundsSize() const { return boundsSize_; }
  void setBoundsSize(const QSizeF& size) { boundsSize_ = size; }
  // The point of the bounds, as fractions of its size, that sits at the
  // position; (0.5, 0.5) until set.
  QPointF anchorPoint() const { return anchorPoint_; }
  void setAnchorPoint(const QPointF& anchor) { anchorPoint_ = anchor; }
  // Drawn scaled into the bounds with its aspect kept, centred.
  const QIcon& contents() const { return contents_; }
  void setContents(const QIcon& contents) { contents_ = contents; }

  void addSublayer(std::shared_ptr<AnimationLayer> layer);
  const std::vector<std::shared_ptr<AnimationLayer>>& sublayers() const { return sublayers_; }
  AnimationLayer* superlayer() const { return superlayer_; }
  // Only for a tree's root.
  void setHost(LayerHost* host) { host_ = host; }

  // Adds a copy of `animation` under `key`, after every animation already
  // there; one already under `key` leaves without a report.
  void addAnimation(const BasicAnimation& animation, const QString& key);
  // The animation the layer holds under `key`, or null.
  const BasicAnimation* animationForKey(const QString& key) const;
  // In the order the animations were added.
  QStringList animationKeys() const;
  // Takes animations off without a report.
  void removeAnimation(const QString& key);
  void removeAllAnimations();
  // Takes every animation off this layer and the layers below.
  void removeAnimationsOfTree();

  // The host's clock time, or the process's steady clock without a host.
  double currentTime() const;
  // The value drawn at `time`: the model value with this layer's animations
  // of that key path applied in the order they were added.
  double presentedValue(const QString& keyPath, double time) const;
  // The bounds placed at the presented position, in the superlayer's
  // coordinates.
  QRectF presentedFrame(double time) const;

  // Whether this layer or one below holds an animation whose end has not
  // been reported yet.
  bool hasPendingAnimations() const;
  // Reports, earliest end first, every animation of this layer and the
  // layers below whose end `time` has reached, each once; an animation that
  // is removed on completion then leaves its layer before its delegate is
  // told. Runs that delegates add and that have also ended by `time` are
  // reported in the same call, in their turn.
  void reportFinishedAnimations(double time);

 private:
  struct Entry {
    QString key;
    std::shared_ptr<BasicAnimation> animation;
    bool reported = false;
  };

  const AnimationLayer& root() const;
  AnimationLayer& root();
  void findEarliestUnreported(double time, AnimationLayer*& owner, std::shared_ptr<BasicAnimation>& earliest);
  void report(const BasicAnimation& animation);
  Entry* entryOf(const BasicAnimation* animation);

  QString name_;
  QHash<QString, double> values_;
  QSizeF boundsSize_;
  QPointF anchorPoint_{0.5, 0.5};
  QIcon contents_;
  std::vector<std::shared_ptr<AnimationLayer>> sublayers_;
  AnimationLayer* superlayer_ = nullptr;
  LayerHost* host_ = nullptr;
  std::vector<Entry> entries_;
};
