#pragma once

class QWidget;

// Something that offers a view to show in an AtomPresenterContainer. The
// presenter keeps its view alive; the container only places it and takes
// it out again, never deleting it.
class AtomPresenter {
 public:
  virtual ~AtomPresenter() = default;
  virtual QWidget* view() = 0;
};
