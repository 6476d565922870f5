/*
 * Plays task sound and video through one lazily made QMediaPlayer. play() first closes whatever
 * was playing. Video goes to a QVideoWidget made on the host returned by the host function. An
 * event filter on that host keeps the widget at the host's size.
 */
#include "media/qt_media.h"

#include <QEvent>
#include <QUrl>

namespace kx::media {

QtMedia::QtMedia(std::function<QWidget*()> videoHost) : videoHost(std::move(videoHost)) {}

QtMedia::~QtMedia() {
    // Stops playback before the player and its output are destroyed.
    if (mediaPlayer)
        mediaPlayer->stop();
}

QMediaPlayer& QtMedia::startedPlayer() {
    if (!mediaPlayer) {
        // The output is attached at creation, so every later source plays with sound.
        audioOutput = std::make_unique<QAudioOutput>();
        mediaPlayer = std::make_unique<QMediaPlayer>();
        mediaPlayer->setAudioOutput(audioOutput.get());
    }
    return *mediaPlayer;
}

QVideoWidget* QtMedia::videoArea() {
    // QPointer turns null if the host deletes the widget, so a new one is made on the next video.
    if (videoWidget || !videoHost)
        return videoWidget;
    QWidget* host = videoHost();
    if (host == nullptr)
        return nullptr;
    videoWidget = new QVideoWidget(host); // owned by the host
    videoWidget->setObjectName(host->objectName() + QStringLiteral(".video"));
    videoWidget->setGeometry(host->rect());
    videoWidget->hide();
    // Watches the host for resizes, which eventFilter passes on to the video widget.
    host->installEventFilter(this);
    return videoWidget;
}

bool QtMedia::eventFilter(QObject* watched, QEvent* event) {
    // The host is resized for each task's picture: the video covers it all.
    if (event->type() == QEvent::Resize && videoWidget && watched == videoWidget->parent())
        videoWidget->setGeometry(videoWidget->parentWidget()->rect());
    return QObject::eventFilter(watched, event);
}

void QtMedia::play(const QString& path, bool video) {
    // Close drops the last source and video output, so audio-only play never draws on a stale
    // widget.
    close();
    QMediaPlayer& player = startedPlayer();
    if (QVideoWidget* area = video ? videoArea() : nullptr) {
        player.setVideoOutput(area);
        area->show();
        area->raise();
    }
    // A file that cannot be played stays silent; the task can still be answered.
    player.setSource(QUrl::fromLocalFile(path));
    player.play();
}

void QtMedia::close() {
    if (mediaPlayer) {
        mediaPlayer->stop();
        // Clearing the source and output releases the file and the widget until the next play.
        mediaPlayer->setSource(QUrl());
        mediaPlayer->setVideoOutput(nullptr);
    }
    if (videoWidget)
        videoWidget->hide();
}

} // namespace kx::media
