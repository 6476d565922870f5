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

// A date and time as older files hold it: the program's own form, or a
// day-month-year form as a regional setting wrote it ("12.03.2024 9:05:07",
// "12/03/24 09:05", "12.03.2024"); two-digit years are taken in 2000-2099.
std::optional<QDateTime> parseRegionalDateTime(const QString& text);

} // namespace kx::text
