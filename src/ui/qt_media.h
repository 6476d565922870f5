#pragma once
// Sound and video of tasks through Qt Multimedia. Video plays in a video
// widget that the main window keeps over its illustration area; the widget is
// shown only while a video plays. The player, its audio output and the video
// widget are made when the first task plays: starting them costs a tenth of
// a second and most tests have no media.
#include "core/ports/media.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoWidget>
#include <functional>
#include <memory>

namespace kx::ui {

class QtMedia final : public ports::Media {
public:
    QtMedia();
    ~QtMedia() override;
    QtMedia(const QtMedia&) = delete;
    QtMedia& operator=(const QtMedia&) = delete;

    // Gives the widget where video plays, made on the first call; the main
    // window is made after the session's ports.
    void setVideoArea(std::function<QVideoWidget*()> area);

    void play(const QString& path, bool video) override;
    void close() override;

private:
    QMediaPlayer& startedPlayer();

    std::unique_ptr<QAudioOutput> audioOutput;
    std::unique_ptr<QMediaPlayer> mediaPlayer;
    std::function<QVideoWidget*()> videoArea;
    QPointer<QVideoWidget> videoWidget;
};

} // namespace kx::ui
