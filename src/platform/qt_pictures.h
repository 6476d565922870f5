#pragma once
// Picture sizes read from the file's header by Qt's image readers, without
// decoding the picture.
#include "core/ports/pictures.h"

namespace kx::platform {

class QtPictures final : public ports::Pictures {
public:
    std::optional<QSize> pixelSize(const QString& path) const override;
};

} // namespace kx::platform
