#pragma once
// String helpers of the utility library: class methods only, never instantiated.

#include <QChar>
#include <QString>
#include <QStringList>

class kpStrings {
  public:
    kpStrings() = delete;

    // Splits text at every separator. Empty pieces between separators are kept, a trailing
    // separator gives no empty last piece. TrimParts drops characters up to code 32 around
    // each piece. QuoteAware: double quotes group text (a separator inside them stays in the
    // piece) and are never part of a piece; a piece closed by a separator loses one leading
    // separator character.
    static QStringList Explode(const QString& text, QChar separator, bool TrimParts,
                               bool QuoteAware);
};
