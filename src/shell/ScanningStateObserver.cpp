/*
 * Derives one of three states from the walked path and the selected root's path, and tells the
 * listeners when it changes. Both path setters store their value first and then run updateState(),
 * which reads the boolean and the two paths and hands the result to setState(). That method drops
 * a repeated state, so recalculating twice for one change does no harm.
 */
#include "shell/ScanningStateObserver.h"

#include "foundation/SimpleObservableBoolean.h"

#include <QStringDecoder>

namespace {

std::optional<QString> decodedUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(bytes);
  // The decoder runs when its result is converted to a QString, so the error flag can be read only
  // after that. Invalid bytes give none rather than text with replacement characters.
  if (decoder.hasError()) return std::nullopt;
  return text;
}

}  // namespace

std::shared_ptr<ScanningStateObserver> ScanningStateObserver::create() {
  std::shared_ptr<ScanningStateObserver> observer(new ScanningStateObserver());
  // Registering needs a shared_ptr to the observer, which does not exist yet inside the
  // constructor, so it happens here.
  observer->isScanning_->addWithListener(observer);
  return observer;
}

ScanningStateObserver::ScanningStateObserver() : isScanning_(std::make_shared<SimpleObservableBoolean>(false)) {}

ScanningStateObserver::~ScanningStateObserver() { isScanning_->removeWithListener(this); }

std::shared_ptr<ObservableBoolean> ScanningStateObserver::isScanning() const { return isScanning_; }

void ScanningStateObserver::setScanningPath(const std::optional<QByteArray>& path) {
  // Stored before the boolean changes, because the listener call it sets off already compares this
  // path.
  scanningPath_ = path;
  // A change of the boolean runs updateState() through the listener call;
  // the run below catches a path replaced by another.
  isScanning_->setValue(path.has_value());
  updateState();
}

void ScanningStateObserver::setSelectedVolumePath(const std::optional<QByteArray>& path) {
  selectedVolumePath_ = path;
  updateState();
}

void ScanningStateObserver::setState(ScanningStateObserverState state) {
  if (state == state_) return;
  // Stored before the walk, so a listener that asks for state() gets the new value.
  state_ = state;
  // The walk runs over a snapshot; a listener removed by an earlier one in
  // this walk (a list closing its column, say) is skipped.
  listeners_.forEach([this](ScanningStateObserverListener& listener) {
    if (isListed(&listener)) listener.scanningStateChanged(*this);
  });
}

bool ScanningStateObserver::isListed(const ScanningStateObserverListener* listener) const {
  for (const auto& wrapper : listeners_.objects()) {
    // A listener that has died locks to null and so cannot match.
    if (wrapper.value().lock().get() == listener) return true;
  }
  return false;
}

void ScanningStateObserver::updateState() {
  ScanningStateObserverState next = ScanningStateObserverState::notScanning;
  if (isScanning_->value()) {
    // With "/" walked and "/home" selected the state is scanningOtherRoot; selecting "/" turns it
    // into scanningSelectedRoot.
    next = samePath(scanningPath_, selectedVolumePath_) ? ScanningStateObserverState::scanningSelectedRoot
                                                        : ScanningStateObserverState::scanningOtherRoot;
  }
  setState(next);
}

void ScanningStateObserver::observableBooleanValueChanged(ObservableBoolean&) { updateState(); }

bool ScanningStateObserver::samePath(const std::optional<QByteArray>& first, const std::optional<QByteArray>& second) {
  if (!first || !second) return !first && !second;
  if (*first == *second) return true;
  const std::optional<QString> firstText = decodedUtf8(*first);
  const std::optional<QString> secondText = decodedUtf8(*second);
  // An "é" stored as C3 A9 and one stored as 65 CC 81 differ in bytes but are equal in form C. A
  // path that is not valid UTF-8 matches only its exact bytes.
  return firstText && secondText &&
         firstText->normalized(QString::NormalizationForm_C) == secondText->normalized(QString::NormalizationForm_C);
}
