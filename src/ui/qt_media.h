#pragma once
// Sound and video of tasks through Qt Multimedia. Video plays in a video
// widget that the main window keeps over its illustration area; the widget is
// shown only while a video plays.
#include "core/ports/media.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoWidget>

namespace kx::ui {

class QtMedia final : public ports::Media {
public:
    QtMedia();
    ~QtMedia() override;
    QtMedia(const QtMedia&) = delete;
    QtMedia& operator=(const QtMedia&) = delete;

    // Where video plays; the main window is made after the session's ports.
    void setVideoWidget(QVideoWidget* widget);

    void play(const QString& path, bool video) override;
    void close() override;

    const QMediaPlayer& player() const { return mediaPlayer; }

private:
    QMediaPlayer mediaPlayer;
    QAudioOutput audioOutput;
    QPointer<QVideoWidget> videoWidget;
};

} // namespace kx::ui
