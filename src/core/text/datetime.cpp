#include "core/text/datetime.h"

namespace kx::text {
namespace {
const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QString dateTimeText(const QDateTime& moment) {
    return moment.toString(format);
}

std::optional<QDateTime> parseDateTimeText(const QString& text) {
    const QDateTime moment = QDateTime::fromString(text.trimmed(), format);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

std::optional<QDateTime> parseRegionalDateTime(const QString& text) {
    if (auto own = parseDateTimeText(text))
        return own;
    const QString plain = text.simplified();
    for (const QChar separator : {u'.', u'/', u'-'}) {
        for (const QString& year : {QStringLiteral("yyyy"), QStringLiteral("yy")}) {
            const QString date = QStringLiteral("d%1M%1").arg(separator) + year;
            for (const QString& time :
                 {QStringLiteral(" H:m:s"), QStringLiteral(" H:m"), QString()}) {
                QDateTime moment = QDateTime::fromString(plain, date + time);
                if (!moment.isValid())
                    continue;
                if (year.size() == 2)
                    moment = moment.addYears(100);
                return moment;
            }
        }
    }
    return std::nullopt;
}

} // namespace kx::text
