/*
 * Plays task sound and video through one Qt player that is made on the first play and reused
 * afterwards. Each play first closes the previous one, then sends video to the widget the
 * video-area callback gives, which is asked for only once a video plays and is hidden again on
 * close.
 */
#include "ui/qt_media.h"

#include <QUrl>

namespace kx::ui {

QtMedia::QtMedia() = default;

QtMedia::~QtMedia() {
    if (mediaPlayer)
        mediaPlayer->stop();
}

void QtMedia::setVideoArea(std::function<QVideoWidget*()> area) {
    videoArea = std::move(area);
}

QMediaPlayer& QtMedia::startedPlayer() {
    if (!mediaPlayer) {
        audioOutput = std::make_unique<QAudioOutput>();
        mediaPlayer = std::make_unique<QMediaPlayer>();
        mediaPlayer->setAudioOutput(audioOutput.get());
    }
    return *mediaPlayer;
}

void QtMedia::play(const QString& path, bool video) {
    close();
    QMediaPlayer& player = startedPlayer();
    // A QPointer goes null when its widget is destroyed, so a new widget is asked for then.
    if (video && !videoWidget && videoArea)
        videoWidget = videoArea();
    if (video && videoWidget) {
        player.setVideoOutput(videoWidget.data());
        videoWidget->show();
        videoWidget->raise();
    }
    // A file that cannot be played stays silent; the task can still be answered.
    player.setSource(QUrl::fromLocalFile(path));
    player.play();
}

void QtMedia::close() {
    if (mediaPlayer) {
        mediaPlayer->stop();
        mediaPlayer->setSource(QUrl());
        // Detaching the output keeps a later sound-only play off the video widget.
        mediaPlayer->setVideoOutput(nullptr);
    }
    if (videoWidget)
        videoWidget->hide();
}

} // namespace kx::ui
