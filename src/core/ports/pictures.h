#pragma once
// Sizes of picture files, read without a screen.
#include <QSize>
#include <QString>
#include <optional>

namespace kx::ports {

class Pictures {
public:
    virtual ~Pictures() = default;
    // The picture's size in pixels, or nothing when the file is missing or is
    // not a picture the program can show.
    virtual std::optional<QSize> pixelSize(const QString& path) const = 0;
};

} // namespace kx::ports
