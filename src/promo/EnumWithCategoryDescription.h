#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

// What a category enumeration tells the views that show it: its cases in
// display order, and each case's colour and display name. An enumeration
// takes part by specialising this template with those three functions:
//   static const QList<Category>& allCases();
//   static QColor categoryColor(Category);
//   static QString categoryName(Category);
template <class Category>
struct EnumWithCategoryDescription;

// The pictures of a category's product, normal and selected; a null pixmap
// when there is none. An enumeration takes part by specialising it with
//   static QPixmap appIcon(Category);
//   static QPixmap selectedAppIcon(Category);
template <class Category>
struct EnumWithAppIcons;
