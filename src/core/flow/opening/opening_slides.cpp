#include "core/flow/opening/opening_slides.h"

#include "core/files/save_file.h"
#include "core/text/codec.h"

namespace kx::flow {
namespace {

// A number field as the presentation reads it: "7" becomes "007"; a field
// that is not a whole number is written as it stands.
QString threeDigits(const QString& field) {
    bool isNumber = false;
    const int value = field.toInt(&isNumber);
    if (!isNumber)
        return field;
    const QString digits =
        QString::number(std::abs(static_cast<qint64>(value))).rightJustified(3, u'0');
    return value < 0 ? u'-' + digits : digits;
}

} // namespace

ports::Message missingSlideBlockMessage() {
    ports::Message message;
    message.text = QStringLiteral("Параметры вызова из презентации PowerPoint не найдены");
    message.title = QStringLiteral("Загрузка теста");
    message.icon = ports::Icon::Error;
    return message;
}

QByteArray slideTableText(const testfile::TestModel& model) {
    const auto& slides = model.Slide_par;
    QString text;
    for (int j = 1; j <= testfile::maxSlideRecords; ++j) {
        if (slides[6][j].isEmpty())
            continue;
        text += threeDigits(slides[1][j]) + threeDigits(slides[5][j]) + slides[6][j] +
                QStringLiteral("\r\n");
    }
    return text::toCp1251(text);
}

bool exportSlideTable(const testfile::TestModel& model, const QString& tempFolder,
                      ports::Dialogs& dialogs) {
    const QByteArray table = slideTableText(model);
    // Both files are written whole from the same bytes, so the copy can never
    // be a half-written table.
    const bool written =
        !tempFolder.isEmpty() &&
        files::saveFile(tempFolder + QStringLiteral("kontrolix.kxp"), table).ok() &&
        files::saveFile(tempFolder + QStringLiteral("kontrolix.kx_"), table).ok();
    if (written)
        return true;
    ports::Message message;
    message.text =
        QStringLiteral("Для обеспечения полной функциональности следует открыть доступ для записи "
                       "в папке ") +
        tempFolder;
    message.title = QStringLiteral("Kontrolix");
    message.icon = ports::Icon::Error;
    dialogs.message(message);
    return false;
}

} // namespace kx::flow
