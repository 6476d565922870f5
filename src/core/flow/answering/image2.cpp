/*
 * Puts a picture from the program folder into Image2 at its own pixel size, 250 twips above
 * Command2, and shows it; when the file is missing it returns false and changes nothing.
 */
#include "core/flow/answering/image2.h"

#include <QFileInfo>
#include <cmath>

namespace kx::flow {

bool showImage2(SessionContext& session, const QString& name) {
    const QString path = session.env.programFile(name);
    if (!QFileInfo::exists(path))
        return false;
    view::MainWindowView& v = session.view;
    view::Control& image = v.Image2;
    image.picture = path;
    // Shown whole: the design size of Image2 would cut a larger picture.
    if (const auto size = session.ports.pictures.pixelSize(path)) {
        image.geometry.width =
            static_cast<int>(std::lround(size->width() * session.env.twipsPerPixelX));
        image.geometry.height =
            static_cast<int>(std::lround(size->height() * session.env.twipsPerPixelY));
    }
    image.geometry.top = v.Command2.geometry.top - 250;
    image.visible = true;
    return true;
}

} // namespace kx::flow
