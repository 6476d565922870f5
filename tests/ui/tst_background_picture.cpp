// The background picture read compactly: a JPEG becomes 16-bit pixels whose
// dithered colours, seen a few pixels at a time, are those Qt's own reader
// gives; any other file goes to Qt's readers; a broken file is no picture
// and does not end the program.
#include "ui/background_picture.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using kx::ui::backgroundPicture;
using kx::ui::backgroundPictureSize;
using kx::ui::decodeJpegCompact;
using kx::ui::EarlyBackground;

namespace {

// A gentle vertical gradient, as a background has, with coloured stripes.
QImage fixture(QImage::Format format) {
    QImage image(96, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           x % 24 < 3 ? qRgb(230, 120, 110) : qRgb(200 + y / 2, 214 + y / 3, 240));
    return image.convertToFormat(format);
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// How far apart the two pictures are in colour, channel by channel: on
// average over all pixels (a brightened or darkened picture), and at worst over
// a 4x4 block (what is left of the dithering at a normal viewing distance).
struct ColourDifference {
    double average = 0;
    double largestBlock = 0;
};

ColourDifference differenceOf(const QImage& one, const QImage& other) {
    const QImage a = one.convertToFormat(QImage::Format_RGB32);
    const QImage b = other.convertToFormat(QImage::Format_RGB32);
    ColourDifference difference;
    double total[3] = {0, 0, 0};
    int blocks = 0;
    for (int y = 0; y + 4 <= a.height(); y += 4)
        for (int x = 0; x + 4 <= a.width(); x += 4, ++blocks) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx) {
                    const QRgb p = a.pixel(x + dx, y + dy);
                    const QRgb q = b.pixel(x + dx, y + dy);
                    sum[0] += qRed(p) - qRed(q);
                    sum[1] += qGreen(p) - qGreen(q);
                    sum[2] += qBlue(p) - qBlue(q);
                }
            for (int c = 0; c < 3; ++c) {
                total[c] += sum[c] / 16.0;
                difference.largestBlock =
                    std::max(difference.largestBlock, std::abs(sum[c]) / 16.0);
            }
        }
    for (const double channel : total)
        difference.average = std::max(difference.average, std::abs(channel) / blocks);
    return difference;
}

} // namespace

class TstBackgroundPicture : public QObject {
    Q_OBJECT

private slots:
    void aJpegKeepsItsColoursInHalfTheMemory_data() {
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("colour") << QImage::Format_RGB32;
        QTest::newRow("grey") << QImage::Format_Grayscale8;
    }
    void aJpegKeepsItsColoursInHalfTheMemory() {
        QFETCH(QImage::Format, format);
        const QByteArray jpeg = encoded(fixture(format), "JPG");
        const QImage compact = decodeJpegCompact(jpeg);
        QCOMPARE(compact.format(), QImage::Format_RGB16);
        QCOMPARE(compact.size(), QSize(96, 64));
        // Channels in their places, no brightening or darkening, no bands.
        const ColourDifference difference = differenceOf(compact, QImage::fromData(jpeg));
        QVERIFY2(difference.average <= 1.0, qPrintable(QString::number(difference.average)));
        QVERIFY2(difference.largestBlock <= 4.0,
                 qPrintable(QString::number(difference.largestBlock)));
    }

    void whatIsNoJpegIsLeftToQt() {
        const QByteArray png = encoded(fixture(QImage::Format_RGB32), "PNG");
        QVERIFY(decodeJpegCompact(png).isNull());
        QVERIFY(decodeJpegCompact(QByteArray("\xff\xd8\xff garbage", 12)).isNull());
        QVERIFY(decodeJpegCompact(QByteArray()).isNull());

        QTemporaryDir folder;
        const QString pngPath = folder.filePath(QStringLiteral("ktx.jpg")); // a PNG by another name
        QFile file(pngPath);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(png) == png.size());
        file.close();
        QCOMPARE(backgroundPictureSize(pngPath), std::optional<QSize>(QSize(96, 64)));
        const QPixmap shown = backgroundPicture(pngPath);
        QCOMPARE(shown.size(), QSize(96, 64));
        QCOMPARE(shown.toImage().pixel(1, 1), fixture(QImage::Format_RGB32).pixel(1, 1));
    }

    void sizesAreReadFromTheHeader() {
        QTemporaryDir folder;
        const auto write = [&folder](const QString& name, const QByteArray& bytes) {
            QFile file(folder.filePath(name));
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        const QByteArray jpeg = encoded(fixture(QImage::Format_RGB32), "JPG");
        QVERIFY(write(QStringLiteral("whole.jpg"), jpeg));
        // The header alone: the size is known before any pixel.
        QVERIFY(write(QStringLiteral("header.jpg"), jpeg.left(jpeg.indexOf("\xff\xda") + 16)));
        QVERIFY(write(QStringLiteral("broken.jpg"), QByteArray("not a picture")));
        QCOMPARE(backgroundPictureSize(folder.filePath(QStringLiteral("whole.jpg"))),
                 std::optional<QSize>(QSize(96, 64)));
        QCOMPARE(backgroundPictureSize(folder.filePath(QStringLiteral("header.jpg"))),
                 std::optional<QSize>(QSize(96, 64)));
        QCOMPARE(backgroundPictureSize(folder.filePath(QStringLiteral("broken.jpg"))),
                 std::optional<QSize>());
        QCOMPARE(backgroundPictureSize(folder.filePath(QStringLiteral("missing.jpg"))),
                 std::optional<QSize>());
        QVERIFY(backgroundPicture(folder.filePath(QStringLiteral("broken.jpg"))).isNull());
        const QPixmap whole = backgroundPicture(folder.filePath(QStringLiteral("whole.jpg")));
        QCOMPARE(whole.size(), QSize(96, 64));
        QCOMPARE(whole.toImage().format(), QImage::Format_RGB16); // kept compact
    }

    // The picture decoded early is handed out once, for its own path only,
    // and the window's loader takes it instead of decoding again.
    void anEarlyPictureIsTakenOnceForItsPath() {
        QTemporaryDir folder;
        const QString jpgPath = folder.filePath(QStringLiteral("ktx.jpg"));
        const QString pngPath = folder.filePath(QStringLiteral("other.png"));
        const QByteArray jpeg = encoded(fixture(QImage::Format_RGB32), "JPG");
        for (const auto& [path, bytes] :
             {std::pair(jpgPath, jpeg),
              std::pair(pngPath, encoded(fixture(QImage::Format_RGB32), "PNG"))}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        {
            EarlyBackground early(jpgPath);
            QVERIFY(early.take(pngPath).isNull());
            const QImage taken = early.take(jpgPath);
            QCOMPARE(taken, decodeJpegCompact(jpeg));
            QVERIFY(early.take(jpgPath).isNull()); // one copy only
        }
        {
            EarlyBackground early(jpgPath);
            QCOMPARE(backgroundPicture(pngPath).size(), QSize(96, 64)); // another path: read
            QCOMPARE(backgroundPicture(jpgPath).toImage(), decodeJpegCompact(jpeg));
            QVERIFY(early.take(jpgPath).isNull()); // the loader took it
        }
        // Gone with its object: the loader decodes again.
        QCOMPARE(backgroundPicture(jpgPath).toImage(), decodeJpegCompact(jpeg));
        // A picture libjpeg cannot read is left to Qt, as without the early decoding.
        EarlyBackground early(pngPath);
        QCOMPARE(backgroundPicture(pngPath).size(), QSize(96, 64));
    }
};

QTEST_MAIN(TstBackgroundPicture)
#include "tst_background_picture.moc"
