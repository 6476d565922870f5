#pragma once
// Pictures taken out of a question bank and written into the pictures
// folder in a format the program shows: GIF, JPEG and BMP are kept as they
// are; other formats are converted to BMP where the tool reads pictures.
#include "bank_model.h"

#include <QHash>
#include <QTextStream>
#include <optional>

namespace kx::kxtool {

class PictureStore {
public:
    // folder: where pictures go; sourceFolder: the folder of the test source,
    // which names pictures relative to itself.
    // dryRun: names found and losses told, nothing written.
    PictureStore(QString folder, QString sourceFolder, bool dryRun = false);

    // The name to write in the source, or nothing when the picture is left
    // out (the reason added to lost). A failed write is told on err and
    // makes failed() true.
    std::optional<QString> store(const BankPicture& picture, QStringList& lost, QTextStream& err);
    bool failed() const { return writeFailed; }

private:
    QString freeName(const QString& wanted, const QByteArray& bytes) const;

    QString folder;
    QString sourceFolder;
    QHash<QString, QByteArray> written;
    bool dryRun = false;
    bool writeFailed = false;
};

// "gif", "jpg" or "bmp" for the formats the program shows, judged by content.
QString shownPictureFormat(const QByteArray& bytes);

} // namespace kx::kxtool
