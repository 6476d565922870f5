#pragma once
// Sound, video and tones live in a library of their own (src/media) that the
// program loads when it first plays something: Qt Multimedia and the sound
// and codec libraries behind it would otherwise be loaded at every start,
// and most tests play nothing.
#include "core/ports/media.h"
#include "core/ports/tones.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace kx::ui {

// A clip shown in a widget of its own, as the slide-end window plays it.
class VideoClip {
public:
    virtual ~VideoClip() = default;
    // Owned by the parent the clip was made for.
    [[nodiscard]] virtual QWidget* view() = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};

// What the library gives; its entry point returns the one instance.
class MediaModule {
public:
    virtual ~MediaModule() = default;
    // The task media port; video plays over the widget `host` gives, asked
    // for when the first video plays.
    [[nodiscard]] virtual std::unique_ptr<ports::Media>
    makeMedia(std::function<QWidget*()> host) = 0;
    [[nodiscard]] virtual std::unique_ptr<ports::Tones> makeTones() = 0;
    [[nodiscard]] virtual std::unique_ptr<VideoClip> makeClip(QWidget* parent,
                                                              const QString& path) = 0;
};

// The entry point's name and type in the library.
inline constexpr const char* mediaModuleEntry = "kontrolixMediaModule";
using MediaModuleEntry = MediaModule* (*)();

// The library, loaded on the first call; null when it cannot be loaded (one
// line in the log says why, and the program plays nothing).
[[nodiscard]] MediaModule* mediaModule();

// The media port that loads the library when a task first plays something.
class LazyMedia final : public ports::Media {
public:
    // Where video plays: the widget it covers, asked for on the first video.
    void setVideoHost(std::function<QWidget*()> host);
    void play(const QString& path, bool video) override;
    void close() override;

private:
    std::function<QWidget*()> videoHost;
    std::unique_ptr<ports::Media> loaded;
};

// The tones port that loads the library when the first notes play.
class LazyTones final : public ports::Tones {
public:
    void play(const std::vector<ports::Tone>& notes) override;

private:
    std::unique_ptr<ports::Tones> loaded;
};

} // namespace kx::ui
