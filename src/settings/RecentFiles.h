#pragma once
#include <QString>

QString RecentFileItemText(int place, QString path);
// Everything after the first blank of an item's text: the path.
QString RecentFilePathOfItemText(const QString& text);
