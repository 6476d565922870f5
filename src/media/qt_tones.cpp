/*
 * Turns notes into 16-bit PCM with tonePcm and plays them through a QAudioSink that reads a
 * QBuffer over the samples. Each play() stops and discards the previous sink. When the sink goes
 * idle, a queued call stops it. Missing or failing audio is logged once per object, and nothing is
 * played.
 */
#include "media/qt_tones.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kx::media {
namespace {

constexpr double amplitude = 0.3 * 32767; // loud enough, far from clipping
constexpr int fadeMs = 5;

qsizetype sampleCount(int durationMs, int sampleRate) {
    // A negative duration gives no samples. For example, 250 ms at 44100 Hz gives 11025 samples.
    return qsizetype(std::max(durationMs, 0)) * sampleRate / 1000;
}

void appendSample(QByteArray& out, double value, int channels) {
    // Rounded to the nearest integer. The 0.3 amplitude keeps every value inside qint16.
    const auto sample = static_cast<qint16>(std::lround(value));
    for (int c = 0; c < channels; ++c)
        out.append(reinterpret_cast<const char*>(&sample), sizeof sample);
}

void appendNote(QByteArray& out, const ports::Tone& note, int sampleRate, int channels) {
    const qsizetype count = sampleCount(note.durationMs, sampleRate);
    // 5 ms is 220 samples at 44100 Hz, capped at half the note, so a very short note rises and
    // falls with no flat top.
    const qsizetype fade = std::min<qsizetype>(sampleCount(fadeMs, sampleRate), count / 2);
    // Phase added per sample for the note's frequency.
    const double step = 2 * std::numbers::pi * note.frequencyHz / sampleRate;
    for (qsizetype i = 0; i < count; ++i) {
        double envelope = 1;
        if (fade > 0)
            envelope = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
        // A frequency of 0 or below writes silence for the note's full length, which is a rest.
        const double value = note.frequencyHz > 0 ? amplitude * envelope * std::sin(step * i) : 0;
        appendSample(out, value, channels);
    }
}

} // namespace

QByteArray tonePcm(const std::vector<ports::Tone>& notes, int sampleRate, int channels) {
    QByteArray out;
    // A format with no rate or channels yields no samples at all.
    if (sampleRate <= 0 || channels <= 0)
        return out;
    for (const ports::Tone& note : notes)
        appendNote(out, note, sampleRate, channels);
    return out;
}

QtTones::QtTones(QObject* parent) : QObject(parent) {}

QtTones::~QtTones() {
    stop();
}

QAudio::State QtTones::state() const {
    return sink ? sink->state() : QAudio::StoppedState;
}

QAudio::Error QtTones::error() const {
    return sink ? sink->error() : QAudio::NoError;
}

void QtTones::stop() {
    if (sink) {
        // Disconnected first, so stopping the old sink is not forwarded as this object's
        // stateChanged.
        sink->disconnect(this);
        sink->stop();
        sink.reset();
    }
    // Closed so that the next play can open the buffer again with new data.
    buffer.close();
}

void QtTones::stayingSilent(const char* reason) {
    if (silenceLogged)
        return;
    silenceLogged = true;
    qInfo("Kontrolix: %s; tones stay silent", reason);
}

void QtTones::play(const std::vector<ports::Tone>& notes) {
    stop();
    // Checked before the default device is asked for, so a machine without outputs returns early.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        stayingSilent("no audio output");
        return;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format = device.preferredFormat();
    // Keeps the device's own rate and channels and only asks for 16-bit samples.
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isNull() || !device.isFormatSupported(format)) {
        stayingSilent("the audio output takes no 16-bit samples");
        return;
    }
    // Kept in a member, so the data the buffer reads outlives this call.
    samples = tonePcm(notes, format.sampleRate(), format.channelCount());
    buffer.setData(samples);
    buffer.open(QIODevice::ReadOnly);
    sink = std::make_unique<QAudioSink>(device, format);
    // Connected before start, so state changes during start reach outputStateChanged.
    connect(sink.get(), &QAudioSink::stateChanged, this, &QtTones::outputStateChanged);
    sink->start(&buffer);
    // Without a sound server the sink stops at once, with no signal.
    if (sink->state() == QAudio::StoppedState && sink->error() != QAudio::NoError)
        stayingSilent("the audio output cannot be opened");
}

void QtTones::outputStateChanged(QAudio::State newState) {
    emit stateChanged(newState);
    // The state is forwarded first, then any failure is logged.
    if (newState == QAudio::StoppedState && sink && sink->error() != QAudio::NoError)
        stayingSilent("the audio output failed");
    // All notes played: give the output back (not from inside its own signal).
    if (newState == QAudio::IdleState)
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked again because a play() in between may have replaced or removed the sink.
                if (sink && sink->state() == QAudio::IdleState)
                    sink->stop();
            },
            Qt::QueuedConnection);
}

} // namespace kx::media
