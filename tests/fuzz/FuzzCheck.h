#pragma once
// Shared by the fuzz targets: a check that stops the run with a message (libFuzzer keeps the
// input as a finding, the replay binary fails), and a reader that takes the parameters of a
// target from the front of its input.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define FUZZ_CHECK(condition, what)                                                   \
    do {                                                                              \
        if (!(condition)) {                                                           \
            std::fprintf(stderr, "%s:%d: %s\n  %s\n", __FILE__, __LINE__, #condition, \
                         std::string(what).c_str());                                  \
            std::abort();                                                             \
        }                                                                             \
    } while (false)

namespace fuzz {

inline std::string Hex(QByteArrayView bytes) {
    const QByteArray all = bytes.toByteArray();
    if (all.size() > 96) return all.first(96).toHex(' ').toStdString() + " ...";
    return all.toHex(' ').toStdString();
}

// Where two byte strings first differ, with some bytes of each from there.
inline std::string Difference(QByteArrayView a, QByteArrayView b) {
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 8);
    return "first difference at " + std::to_string(at) + ": " +
           Hex(a.sliced(from).first(std::min<qsizetype>(a.size() - from, 32))) + " / " +
           Hex(b.sliced(from).first(std::min<qsizetype>(b.size() - from, 32)));
}

// The bytes as native-order UTF-16 units; an odd last byte is left out.
inline QString Units(QByteArrayView bytes) {
    QString units(bytes.size() / 2, Qt::Uninitialized);
    std::memcpy(units.data(), bytes.data(), 2 * units.size());
    return units;
}

class TInput {
  public:
    TInput(const uint8_t* data, size_t size)
        : rest_(reinterpret_cast<const char*>(data), qsizetype(size)) {}

    // The next byte, 0 once the input is used up.
    uint8_t Byte() {
        if (rest_.isEmpty()) return 0;
        const auto byte = static_cast<uint8_t>(rest_[0]);
        rest_ = rest_.sliced(1);
        return byte;
    }
    // Up to the next `separator` (taken too), or everything left.
    QByteArrayView Field(char separator) {
        const qsizetype end = rest_.indexOf(separator);
        const QByteArrayView field = rest_.first(end < 0 ? rest_.size() : end);
        rest_ = rest_.sliced(end < 0 ? rest_.size() : end + 1);
        return field;
    }
    QByteArrayView Rest() const { return rest_; }

  private:
    QByteArrayView rest_;
};

}  // namespace fuzz
