#include "platform/os/CaseMapping.h"

#include <QChar>

namespace os {

namespace {

// Qt leaves a unit unmapped when its full mapping (SpecialCasing) takes more than one unit,
// even where the simple mapping has one: the Greek letters with ypogegrammeni upper-case to
// their title-case forms, and capital I with dot above lower-cases to i.
char16_t SimpleUpper(char16_t unit) {
    const char16_t upper = QChar::toUpper(unit);
    if (upper == unit && QChar::isLower(unit)) return QChar::toTitleCase(unit);
    return upper;
}

char16_t SimpleLower(char16_t unit) {
    if (unit == u'\u0130') return u'i';
    return QChar::toLower(unit);
}

}  // namespace

void CharUpperBuff(char16_t* units, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) units[i] = SimpleUpper(units[i]);
}

void CharLowerBuff(char16_t* units, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) units[i] = SimpleLower(units[i]);
}

}  // namespace os
