/*
 * Defines the shared search settings, which start false and empty; ResetSearchStateForTests
 * restores exactly these starting values.
 */
#include "search/SearchState.h"

bool SearchBackwards = false;
bool SearchMatchCase = false;
bool SearchFromCursor = false;
bool SearchSelectedOnly = false;
bool SearchWholeWords = false;
bool SearchRegex = false;
QByteArray SearchText;
QByteArray SearchHistory;
QByteArray ReplaceText;
QByteArray ReplaceHistory;

void ResetSearchStateForTests() {
    SearchBackwards = SearchMatchCase = SearchFromCursor = false;
    SearchSelectedOnly = SearchWholeWords = SearchRegex = false;
    SearchText.clear();
    SearchHistory.clear();
    ReplaceText.clear();
    ReplaceHistory.clear();
}
