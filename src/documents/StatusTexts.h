#pragma once
#include <QString>

// "Zeile:%6d, Spalte:%3d": right-aligned, never cut.
QString CaretPositionText(int line, int column);
