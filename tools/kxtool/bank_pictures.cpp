/*
 * Writes the pictures of a question bank into one folder and returns the name the test source uses
 * for each. store drops a picture with no bytes, passes the rest through toShownFormat (GIF, JPEG
 * and BMP kept, other formats re-encoded or kept as they are depending on the build), builds a
 * file name from the cleaned base name and the format, and asks freeName for a name that does not
 * clash with different content. The written map, from file name to bytes, is shared by freeName
 * and store across calls, so one store instance should serve a whole import.
 */
#include "bank_pictures.h"

#include "bank_text.h"
#include "file_io.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#ifdef KXTOOL_READS_PICTURES
#include <QImage>
#include <QImageReader>
#endif

namespace kx::kxtool {
namespace {

constexpr int longestBase = 60;

// Only the file name, and only characters every file system and the
// program's picture-name rule accept: a name from the bank never leaves the
// pictures folder.
QString safeBase(const QString& name) {
    // Backslashes become slashes so that QFileInfo keeps only the last path part, and
    // completeBaseName drops only the last suffix: "img\\a b.photo.png" gives "a b.photo", then
    // "a_b_photo".
    QString base = QFileInfo(QString(name).replace(u'\\', u'/')).completeBaseName();
    base.replace(QRegularExpression(QStringLiteral("[^\\w\\-]")), QStringLiteral("_"));
    base = base.left(longestBase);
    // A name with nothing left, such as ".png", becomes "picture".
    return base.isEmpty() ? QStringLiteral("picture") : base;
}

struct Converted {
    QByteArray bytes;
    QString format;
};

std::optional<Converted> toShownFormat(const BankPicture& picture, QStringList& lost) {
    // A known format is passed on byte for byte, with no decoding.
    if (const QString format = shownPictureFormat(picture.bytes); !format.isEmpty())
        return Converted{picture.bytes, format};
#ifdef KXTOOL_READS_PICTURES
    QBuffer in;
    in.setData(picture.bytes);
    QImageReader reader(&in);
    const QImage image = reader.read();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // A null image or a failed BMP write leaves the picture out, with the reason noted once.
    if (image.isNull() || !image.convertToFormat(QImage::Format_RGB32).save(&out, "BMP")) {
        noteLoss(lost, QStringLiteral("picture %1 could not be read: left out").arg(picture.name));
        return std::nullopt;
    }
    return Converted{out.data(), QStringLiteral("bmp")};
#else
    noteLoss(lost, QStringLiteral("picture %1 is in a format the program may not show and this "
                                  "kxtool was built without picture conversion: kept as it is")
                       .arg(picture.name));
    // The bytes keep the picture's own suffix when it is 1 to 5 lowercase letters or digits:
    // "scan.TIFF" gives "tiff", while a longer or odd suffix gives "img".
    const QString suffix = QFileInfo(picture.name).suffix().toLower();
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9]{1,5}$"));
    return Converted{picture.bytes,
                     plain.match(suffix).hasMatch() ? suffix : QStringLiteral("img")};
#endif
}

} // namespace

QString shownPictureFormat(const QByteArray& bytes) {
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("gif");
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpg");
    // Only data longer than 26 bytes that begins with "BM" counts as BMP, so a shorter one is not
    // taken for one.
    if (bytes.startsWith("BM") && bytes.size() > 26)
        return QStringLiteral("bmp");
    return {};
}

PictureStore::PictureStore(QString folder, QString sourceFolder, bool dryRun)
    : folder(std::move(folder)), sourceFolder(std::move(sourceFolder)), dryRun(dryRun) {}

// Tries "a.gif", then "a-2.gif", "a-3.gif" and so on. A name written earlier in this run is reused
// only for the same bytes. A name with no file on disk is free. A file already on disk is reused
// when its bytes are equal. The loop ends only by returning.
QString PictureStore::freeName(const QString& wanted, const QByteArray& bytes) const {
    const QFileInfo info(wanted);
    for (int n = 1;; ++n) {
        const QString name =
            n == 1
                ? wanted
                : QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(n).arg(info.suffix());
        if (written.contains(name)) {
            if (written.value(name) == bytes)
                return name;
            continue;
        }
        const QString path = QDir(folder).filePath(name);
        if (!QFileInfo::exists(path))
            return name;
        // A picture of an earlier import of the same bank is used again.
        QString ignored;
        // Read errors go to a string that is thrown away, so an unreadable existing file only
        // makes its name count as taken.
        QTextStream quiet(&ignored);
        if (readWholeFile(path, quiet) == bytes)
            return name;
    }
}

std::optional<QString> PictureStore::store(const BankPicture& picture, QStringList& lost,
                                           QTextStream& err) {
    if (picture.bytes.isEmpty()) {
        noteLoss(lost, QStringLiteral("picture %1 not found: left out").arg(picture.name));
        return std::nullopt;
    }
    const auto shown = toShownFormat(picture, lost);
    if (!shown)
        return std::nullopt;
    const QString name = freeName(safeBase(picture.name) + u'.' + shown->format, shown->bytes);
    const QString path = QDir(folder).filePath(name);
    // Equal pictures share one file and are written once. A dry run still records the name, so
    // later pictures get the same names as in a real run.
    if (!written.contains(name)) {
        if (dryRun) {
            written.insert(name, shown->bytes);
        } else if (!QDir().mkpath(folder) || !writeWholeFile(path, shown->bytes, err)) {
            writeFailed = true;
            return std::nullopt;
        } else {
            written.insert(name, shown->bytes);
        }
    }
    // The returned path is relative to the source's folder, as the source names pictures.
    return QDir(sourceFolder).relativeFilePath(QFileInfo(path).absoluteFilePath());
}

} // namespace kx::kxtool
