// The library's entry point: the program finds it by name once loaded.
#include "media/qt_media.h"
#include "media/qt_tones.h"
#include "media/video_clip.h"

namespace kx::media {
namespace {

class QtMediaModule final : public ui::MediaModule {
public:
    std::unique_ptr<ports::Media> makeMedia(std::function<QWidget*()> host) override {
        return std::make_unique<QtMedia>(std::move(host));
    }
    std::unique_ptr<ports::Tones> makeTones() override { return std::make_unique<QtTones>(); }
    std::unique_ptr<ui::VideoClip> makeClip(QWidget* parent, const QString& path) override {
        return std::make_unique<QtVideoClip>(parent, path);
    }
};

} // namespace
} // namespace kx::media

extern "C" Q_DECL_EXPORT kx::ui::MediaModule* kontrolixMediaModule() {
    static kx::media::QtMediaModule module;
    return &module;
}
