#pragma once
// The window's background picture (ktx.jpg) held compactly. A JPEG is
// decoded by libjpeg straight into 16-bit colour with ordered dithering: the
// picture fills the window and stays on screen the whole run, and in Qt's
// 32-bit pixels it would be the largest thing the waiting program keeps (and
// Qt's decoder holds a 24-bit copy on the way). Any other file, or a JPEG
// libjpeg refuses, is read by Qt's image readers as before.
#include <QPixmap>
#include <QSize>
#include <QString>
#include <optional>

namespace kx::ui {

// The picture's size from its header, without decoding it; empty when the
// file cannot be read as a picture.
[[nodiscard]] std::optional<QSize> backgroundPictureSize(const QString& path);

// The picture at its own size; null when it cannot be read.
[[nodiscard]] QPixmap backgroundPicture(const QString& path);

// A JPEG file's pixels in QImage::Format_RGB16; null when libjpeg cannot
// read it (not a JPEG, damaged before the first pixel row).
[[nodiscard]] QImage decodeJpegCompact(const QByteArray& file);

} // namespace kx::ui
