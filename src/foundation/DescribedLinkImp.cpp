/*
 * Takes both arguments by value and moves them into the members.
 */
#include "foundation/DescribedLinkImp.h"

DescribedLinkImp::DescribedLinkImp(QUrl url, QString description)
    : url_(std::move(url)), description_(std::move(description)) {}
