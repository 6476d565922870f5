#pragma once
// Writes one compact JSON object into a buffer the caller keeps, with no
// allocation once the buffer has grown: the journal writes a record for every
// booked answer and waits for the disk anyway, so the record itself must cost
// next to nothing. Any JSON reader reads it back (the journal's reader is
// Qt's); doubles are written shortest-exact, so they come back bit for bit.
#include <QByteArray>
#include <QStringList>
#include <QStringView>
#include <span>
#include <string_view>

namespace kx::results {

class JsonRecord {
public:
    // Appends "{" to into; close() appends the matching "}" and cuts what
    // was reserved but not written.
    explicit JsonRecord(QByteArray& into);
    void field(const char* key, QStringView value);
    void field(const char* key, const QString& value) { field(key, QStringView(value)); }
    void field(const char* key, QLatin1StringView value);
    void field(const char* key, qint64 value);
    void field(const char* key, int value) { field(key, static_cast<qint64>(value)); }
    void field(const char* key, double value);
    void field(const char* key, bool value);
    void field(const char* key, std::span<const int> values);
    void field(const char* key, const QStringList& values);
    void close();

private:
    // Room for bytes more after the used ones; wrote() marks where they end.
    char* room(qsizetype bytes);
    void wrote(const char* end);
    void key(const char* name);
    void string(QStringView text);
    template <typename Number> void number(Number value);
    void literal(std::string_view text);
    QByteArray& out;
    qsizetype used;
    bool first = true;
};

} // namespace kx::results
