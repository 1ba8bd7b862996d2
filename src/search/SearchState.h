#pragma once
// The program-wide search state: one set for all tabs, filled only when a search or
// replace dialog is confirmed with OK, never saved. Texts are in the ANSI code page.

#include <QByteArray>

extern bool SearchBackwards;
extern bool SearchMatchCase;
extern bool SearchFromCursor;
extern bool SearchSelectedOnly;
extern bool SearchWholeWords;
extern bool SearchRegex;
extern QByteArray SearchText;
extern QByteArray SearchHistory;
extern QByteArray ReplaceText;
extern QByteArray ReplaceHistory;

// Back to the state of a program start.
void ResetSearchStateForTests();
