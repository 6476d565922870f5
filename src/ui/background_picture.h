#pragma once
// The window's background picture (ktx.jpg) held compactly. A JPEG is
// decoded by libjpeg straight into 16-bit colour with ordered dithering: the
// picture fills the window and stays on screen the whole run, and in Qt's
// 32-bit pixels it would be the largest thing the waiting program keeps (and
// Qt's decoder holds a 24-bit copy on the way). Any other file, or a JPEG
// libjpeg refuses, is read by Qt's image readers as before.
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <optional>
#include <thread>

namespace kx::ui {

// The picture's size from its header, without decoding it; empty when the
// file cannot be read as a picture.
[[nodiscard]] std::optional<QSize> backgroundPictureSize(const QString& path);

// The picture at its own size; null when it cannot be read. The picture an
// EarlyBackground decoded for the same path is taken instead of decoding again.
[[nodiscard]] QPixmap backgroundPicture(const QString& path);

// The background decoded on a thread of its own, started first thing in main
// while the application connects to the display and builds the window; the
// window's first drawing takes it through backgroundPicture (waiting for the
// thread if need be). One at a time; a picture not taken is dropped with the
// object, and a path that turns out to be another costs only the early work.
class EarlyBackground {
public:
    explicit EarlyBackground(const QString& path);
    ~EarlyBackground();
    EarlyBackground(const EarlyBackground&) = delete;
    EarlyBackground& operator=(const EarlyBackground&) = delete;

    // The decoded picture if `path` is the one being decoded, once; null
    // otherwise, and when the file is no JPEG libjpeg reads.
    [[nodiscard]] QImage take(const QString& path);

private:
    QString path;
    QImage image;
    std::thread decoder;
};

// A JPEG file's pixels in QImage::Format_RGB16; null when libjpeg cannot
// read it (not a JPEG, damaged before the first pixel row).
[[nodiscard]] QImage decodeJpegCompact(const QByteArray& file);

} // namespace kx::ui
