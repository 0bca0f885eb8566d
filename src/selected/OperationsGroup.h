#pragma once

#include <QString>
#include <memory>
#include <vector>

class OperationItem;
class OperationsGroupListener;

// A collapsible section of the review list: its title and its items.
class OperationsGroup {
 public:
  OperationsGroup(QString name, std::vector<std::shared_ptr<OperationItem>> items);

  const QString& name() const { return name_; }
  const std::vector<std::shared_ptr<OperationItem>>& items() const { return items_; }
  bool isExpanded() const { return isExpanded_; }
  // Tells the listener on every set, also when the value stays.
  void setExpanded(bool expanded);
  void setListener(std::weak_ptr<OperationsGroupListener> listener) { listener_ = std::move(listener); }

 private:
  std::weak_ptr<OperationsGroupListener> listener_;
  std::vector<std::shared_ptr<OperationItem>> items_;
  QString name_;
  bool isExpanded_ = true;
};
