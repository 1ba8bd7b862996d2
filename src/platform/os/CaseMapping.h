#pragma once
// The system's simple wide-character case mappings: each UTF-16 code unit maps to exactly one
// unit, so the length never changes; units without a mapping, surrogate halves among them,
// stay as they are.

#include <QtGlobal>

namespace os {

void CharUpperBuff(char16_t* units, qsizetype count);
void CharLowerBuff(char16_t* units, qsizetype count);

}  // namespace os
