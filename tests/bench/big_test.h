#pragma once
// The large test of the benchmarks: 10000 keystream-mode tasks without a
// protocol, every third a wide line of twelve options.
#include "core/testfile/raw_test_file.h"

#include <QByteArray>
#include <QStringList>

namespace kx::bench {

inline constexpr int taskCount = 10000;

inline QStringList header() {
    QStringList fields = {QStringLiteral("Большой тест"), QStringLiteral("Без протокола")};
    for (int i = 0; i < 8; ++i)
        fields.append(QStringLiteral("Оценка"));
    fields << QStringLiteral("Автор, школа") << QString() << QStringLiteral("85,5")
           << QStringLiteral("70") << QStringLiteral("50") << QStringLiteral("1")
           << QString::number(taskCount) << QStringLiteral("40") << QStringLiteral("1800");
    for (int k = 1; k <= 12; ++k) // no group conditions: the list comes from one range
        fields.append(QStringLiteral("-1"));
    return fields;
}

// Every third task is a wide line with twelve cells; the rest have six.
inline QStringList task(int number) {
    const bool wide = number % 3 == 0;
    QStringList fields(wide ? 28 : 16);
    fields[0] = QStringLiteral("%1Вопрос номер %2: выберите верное утверждение о предмете")
                    .arg(QChar(number % 2 ? u'а' : u'м'))
                    .arg(number);
    for (int n = 1; n <= (wide ? 12 : 6); ++n) {
        const int cell = n <= 6 ? n : n + 9;
        fields[cell] = QStringLiteral("Вариант ответа %1 к вопросу %2").arg(n).arg(number);
        fields[cell + 6] = n == 1 ? QStringLiteral("1,5") : QStringLiteral("0");
    }
    return fields;
}

inline QByteArray bigTestBytes() {
    kx::testfile::RawTestFile file;
    file.headerFields = header();
    file.optionsFields = {"0", "", "", "", "", "0", "1", "", "0", "0"};
    file.taskLines.reserve(taskCount);
    for (int i = 1; i <= taskCount; ++i)
        file.taskLines.append(task(i));
    return kx::testfile::encipherTestFile(file);
}

} // namespace kx::bench
