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

} // namespace kx::text
