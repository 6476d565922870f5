#include "platform/qt_pictures.h"

#include <QFileInfo>
#include <QImageReader>

namespace kx::platform {

std::optional<QSize> QtPictures::pixelSize(const QString& path) const {
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QImageReader reader(path);
    if (!reader.canRead())
        return std::nullopt;
    QSize size = reader.size();
    // A format that keeps its size only in the picture data has to be read.
    if (!size.isValid())
        size = reader.read().size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return size;
}

} // namespace kx::platform
