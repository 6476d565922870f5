#include "ui/qt_media.h"

#include <QUrl>

namespace kx::ui {

QtMedia::QtMedia() {
    mediaPlayer.setAudioOutput(&audioOutput);
}

QtMedia::~QtMedia() {
    mediaPlayer.stop();
}

void QtMedia::setVideoWidget(QVideoWidget* widget) {
    videoWidget = widget;
    if (videoWidget)
        videoWidget->hide();
}

void QtMedia::play(const QString& path, bool video) {
    close();
    if (video && videoWidget) {
        mediaPlayer.setVideoOutput(videoWidget.data());
        videoWidget->show();
        videoWidget->raise();
    }
    // A file that cannot be played stays silent; the task can still be answered.
    mediaPlayer.setSource(QUrl::fromLocalFile(path));
    mediaPlayer.play();
}

void QtMedia::close() {
    mediaPlayer.stop();
    mediaPlayer.setSource(QUrl());
    mediaPlayer.setVideoOutput(nullptr);
    if (videoWidget)
        videoWidget->hide();
}

} // namespace kx::ui
