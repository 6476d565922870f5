#pragma once
// The program's one date-and-time text, written into the last-result file and
// the protocol. It never depends on regional settings, so it reads back exactly:
// "yyyy-MM-dd HH:mm:ss" in local time, e.g. "2026-12-12 09:05:07".
#include <QDateTime>
#include <QString>
#include <optional>

namespace kx::text {

QString dateTimeText(const QDateTime& moment);
std::optional<QDateTime> parseDateTimeText(const QString& text);

} // namespace kx::text
