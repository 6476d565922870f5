#include "platform/font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace kx::platform {

// FcInit is safe to call from several threads: a second caller either finds
// the configuration loaded or loads its own and drops it.
FontConfigWarmUp::FontConfigWarmUp() : reader([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
    wait();
}

void FontConfigWarmUp::wait() {
    if (reader.joinable())
        reader.join();
}

} // namespace kx::platform
