#pragma once
// Tones in place of the system speaker: the notes are synthesised as a 16-bit
// PCM sine wave and played on the default audio output without blocking. A
// machine without an audio output (or whose output cannot be opened) stays
// silent and says so once in the log.
#include "core/ports/tones.h"

#include <QAudio>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <memory>

namespace kx::media {

// The notes as signed 16-bit samples in the machine's byte order, each sample
// repeated for every channel. Every note fades in and out over a few
// milliseconds so it starts and ends without a click; a rest is silence.
QByteArray tonePcm(const std::vector<ports::Tone>& notes, int sampleRate, int channels);

class QtTones final : public QObject, public ports::Tones {
    Q_OBJECT

public:
    explicit QtTones(QObject* parent = nullptr);
    ~QtTones() override;

    // Stops the notes still playing and starts these.
    void play(const std::vector<ports::Tone>& notes) override;

    // The output of the notes playing or played last; stopped when there is none.
    QAudio::State state() const;
    QAudio::Error error() const;

signals:
    void stateChanged(QAudio::State state);

private:
    void stop();
    void outputStateChanged(QAudio::State state);
    void stayingSilent(const char* reason);

    // The sink reads the buffer, which reads the samples: the sink is declared
    // last so that it goes first.
    QByteArray samples;
    QBuffer buffer;
    std::unique_ptr<QAudioSink> sink;
    bool silenceLogged = false;
};

} // namespace kx::media
