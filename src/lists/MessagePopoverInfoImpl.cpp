/*
 * Moves the constructor's arguments into the members. The link text comes before the link itself,
 * and both have the same type, so swapped arguments would compile unnoticed.
 */
#include "lists/MessagePopoverInfoImpl.h"

MessagePopoverInfoImpl::MessagePopoverInfoImpl(QString message, std::optional<QString> urlText,
                                               std::optional<QString> urlLink, std::optional<QString> actionButtonTitle,
                                               std::function<void()> actionButtonBlock)
    : message_(std::move(message)),
      url_(std::move(urlLink)),
      urlText_(std::move(urlText)),
      actionButtonTitle_(std::move(actionButtonTitle)),
      actionButtonBlock_(std::move(actionButtonBlock)) {}
