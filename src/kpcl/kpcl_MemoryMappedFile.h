#pragma once
// Named string slots shared between processes: class methods only, never instantiated.

#include <QByteArray>
#include <QString>

class kpMemoryMappedFile {
  public:
    kpMemoryMappedFile() = delete;

    // Stores data in the slot called name, creating the slot when there is none. When the
    // slot cannot be made, nothing is written and nothing is reported.
    static void WriteString(const QString& name, const QByteArray& data);
    // Sets result to the slot's data. Without a slot of that name (or one that cannot be
    // trusted) result keeps the value it had.
    static void ReadString(const QString& name, QByteArray& result);
};
