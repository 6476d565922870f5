/*
 * Writes moments as "yyyy-MM-dd HH:mm:ss" and reads that form back by hand. A fallback tries
 * day-month-year forms with several separators and optional times.
 */
#include "core/text/datetime.h"

namespace kx::text {
namespace {
const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The number in count digits from position from; -1 for anything else.
int digitsAt(QStringView text, qsizetype from, qsizetype count) {
    // The caller must keep from + count within the text; only parseDateTimeText calls this, after
    // checking the length.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return -1;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return value;
}

} // namespace

QString dateTimeText(const QDateTime& moment) {
    return moment.toString(format);
}

// Read by hand: QDateTime::fromString is slow, and a class summary reads
// two of these from every protocol.
std::optional<QDateTime> parseDateTimeText(const QString& text) {
    const QStringView t = QStringView(text).trimmed();
    constexpr qsizetype length = 19; // "2026-12-12 09:05:07"
    // Separators are checked first. Any non-digit then yields -1, which makes the QDate or QTime
    // invalid.
    if (t.size() != length || t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' ||
        t[16] != u':')
        return std::nullopt;
    const QDate date(digitsAt(t, 0, 4), digitsAt(t, 5, 2), digitsAt(t, 8, 2));
    const QTime time(digitsAt(t, 11, 2), digitsAt(t, 14, 2), digitsAt(t, 17, 2));
    const QDateTime moment(date, time);
    // A valid date and time can still give an invalid local moment, so all three are checked.
    if (!date.isValid() || !time.isValid() || !moment.isValid())
        return std::nullopt;
    return moment;
}

std::optional<QDateTime> parseRegionalDateTime(const QString& text) {
    if (auto own = parseDateTimeText(text))
        return own;
    const QString plain = text.simplified();
    // Tried in order: separator, four-digit before two-digit year, then time with seconds, without
    // seconds, or none; the first valid parse wins. For example, "5.3.24 9:07" matches d.M.yy H:m.
    for (const QChar separator : {u'.', u'/', u'-'}) {
        for (const QString& year : {QStringLiteral("yyyy"), QStringLiteral("yy")}) {
            const QString date = QStringLiteral("d%1M%1").arg(separator) + year;
            for (const QString& time :
                 {QStringLiteral(" H:m:s"), QStringLiteral(" H:m"), QString()}) {
                QDateTime moment = QDateTime::fromString(plain, date + time);
                if (!moment.isValid())
                    continue;
                // Qt places a two-digit year in the 1900s, so 100 years are added. For example,
                // "24" gives 1924 and then 2024.
                if (year.size() == 2)
                    moment = moment.addYears(100);
                return moment;
            }
        }
    }
    return std::nullopt;
}

} // namespace kx::text
