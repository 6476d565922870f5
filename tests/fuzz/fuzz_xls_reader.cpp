// Any bytes as an older .xls protocol workbook: no crash, no hang, and only
// cells in the rows and columns asked for.
#include "core/results/protocol_readback.h"
#include "platform/workbook/workbook_readers.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The library reads only from a file.
    static const QString path =
        QDir::tempPath() + QStringLiteral("/fuzz_xls_%1.xls").arg(::getpid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    const auto read = kx::platform::readXls(path, kx::results::lastReadBackSheetRow);
    QFile::remove(path);
    if (!read.content)
        return 0;
    for (const auto& [position, cell] : read.content->cells)
        if (position.first < 1 || position.first > kx::results::lastReadBackSheetRow ||
            position.second < 0 || position.second >= kx::platform::maxWorkbookColumns)
            std::abort();
    (void)kx::results::imperfectTasks(*read.content);
    return 0;
}
