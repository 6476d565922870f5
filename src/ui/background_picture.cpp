#include "ui/background_picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <string>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace kx::ui {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to the step that began the work. Only plain data lives in the
// frames it jumps over.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf step;
};

[[noreturn]] void leaveStep(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->step, 1);
}

void ignoreMessage(j_common_ptr) {}

struct JpegReading {
    jpeg_decompress_struct info;
    JpegError error;
    bool created;
};

bool startReading(JpegReading& reading, const QByteArray& file, bool pixels) {
    if (setjmp(reading.error.step) != 0)
        return false;
    reading.info.err = jpeg_std_error(&reading.error.manager);
    reading.error.manager.error_exit = leaveStep;
    reading.error.manager.output_message = ignoreMessage; // warnings on damaged files
    jpeg_create_decompress(&reading.info);
    reading.created = true;
    jpeg_mem_src(&reading.info, reinterpret_cast<const unsigned char*>(file.constData()),
                 static_cast<unsigned long>(file.size()));
    jpeg_read_header(&reading.info, TRUE);
    if (!pixels)
        return true;
    reading.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&reading.info);
    return true;
}

// 8-bit channels to 5 and 6 bits, dithered by a 4x4 ordered (Bayer) pattern:
// a gentle gradient shows no bands, and on average each pixel keeps the value
// it had once Qt widens the bits again for the screen (v * 31 / 255 and
// v * 63 / 255 are the kept levels, the pattern's threshold is added before
// rounding down). libjpeg's own 5-6-5 output with its ordered dither shifts
// every channel by about ten levels on average, so the packing is done here.
struct DitherTables {
    std::array<std::array<quint8, 256>, 16> fiveBits{};
    std::array<std::array<quint8, 256>, 16> sixBits{};
    DitherTables() {
        for (int threshold = 0; threshold < 16; ++threshold)
            for (int v = 0; v < 256; ++v) {
                const int offset = (2 * threshold + 1) * 255;
                fiveBits[threshold][v] = static_cast<quint8>((v * 31 * 32 + offset) / (255 * 32));
                sixBits[threshold][v] = static_cast<quint8>((v * 63 * 32 + offset) / (255 * 32));
            }
    }
};

constexpr std::array<std::array<int, 4>, 4> bayer{
    {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}}};

void packRow(const unsigned char* rgb, quint16* out, unsigned width, unsigned y,
             const DitherTables& tables) {
    const auto& pattern = bayer[y % 4];
    for (unsigned x = 0; x < width; ++x, rgb += 3) {
        const int threshold = pattern[x % 4];
        out[x] = static_cast<quint16>((tables.fiveBits[threshold][rgb[0]] << 11) |
                                      (tables.sixBits[threshold][rgb[1]] << 5) |
                                      tables.fiveBits[threshold][rgb[2]]);
    }
}

bool readRows(JpegReading& reading, unsigned char* bits, qsizetype bytesPerLine,
              const DitherTables& tables) {
    if (setjmp(reading.error.step) != 0)
        return false;
    jpeg_decompress_struct& info = reading.info;
    // One row of 24-bit pixels at a time, in libjpeg's own pool.
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * 3, 1);
    while (info.output_scanline < info.output_height) {
        const unsigned y = info.output_scanline;
        jpeg_read_scanlines(&info, row, 1);
        packRow(row[0], reinterpret_cast<quint16*>(bits + static_cast<qsizetype>(y) * bytesPerLine),
                info.output_width, y, tables);
    }
    jpeg_finish_decompress(&info);
    return true;
}

void finish(JpegReading& reading) {
    if (reading.created)
        jpeg_destroy_decompress(&reading.info);
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file read without Qt's QIODevice: as the first QObject made on a thread
// before the application exists, a QFile would make that thread Qt's main one.
QByteArray contentsOutsideQt(const QString& path) {
    std::ifstream file(QFile::encodeName(path).toStdString(), std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size <= 0 || !file.seekg(0))
        return QByteArray();
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    return file.read(bytes.data(), size) ? bytes : QByteArray();
}

// The one EarlyBackground alive; set and read on the main thread only.
EarlyBackground* early = nullptr;

} // namespace

QImage decodeJpegCompact(const QByteArray& file) {
    JpegReading reading{};
    QImage image;
    if (startReading(reading, file, true)) {
        image = QImage(static_cast<int>(reading.info.output_width),
                       static_cast<int>(reading.info.output_height), QImage::Format_RGB16);
        static const DitherTables tables;
        if (!image.isNull() && !readRows(reading, image.bits(), image.bytesPerLine(), tables))
            image = QImage();
    }
    finish(reading);
    return image;
}

std::optional<QSize> backgroundPictureSize(const QString& path) {
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    JpegReading reading{};
    const QByteArray file = contentsOf(path);
    QSize size;
    if (startReading(reading, file, false))
        size = QSize(static_cast<int>(reading.info.image_width),
                     static_cast<int>(reading.info.image_height));
    finish(reading);
    if (!size.isValid() || size.isEmpty())
        size = QImageReader(path).size(); // another format
    if (!size.isValid())
        return std::nullopt;
    return size;
}

EarlyBackground::EarlyBackground(const QString& path)
    : path(path),
      decoder([this, file = path] { image = decodeJpegCompact(contentsOutsideQt(file)); }) {
    early = this;
}

EarlyBackground::~EarlyBackground() {
    if (decoder.joinable())
        decoder.join();
    if (early == this)
        early = nullptr;
}

QImage EarlyBackground::take(const QString& asked) {
    if (asked != path)
        return QImage();
    if (decoder.joinable())
        decoder.join();
    return std::move(image); // leaves no copy behind
}

QPixmap backgroundPicture(const QString& path) {
    QImage compact = early != nullptr ? early->take(path) : QImage();
    if (compact.isNull())
        compact = decodeJpegCompact(contentsOf(path));
    if (compact.isNull())
        return QPixmap(path); // another format, or nothing
    // Kept in its 16 bits: the window converts while it draws.
    return QPixmap::fromImage(std::move(compact), Qt::NoFormatConversion);
}

} // namespace kx::ui
