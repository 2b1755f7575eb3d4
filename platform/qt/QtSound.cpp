#include "platform/qt/QtSound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "resources/ShotSound.h"

namespace vantorix::qt {
namespace {

// A sound file larger than this is no shot sound; it is not read.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;
// Time after a sound's end before its stream is closed.
constexpr int kLingerMs = 500;

struct Pcm {
  QAudioFormat format;
  QByteArray samples;
};

std::uint32_t le(const QByteArray& bytes, qsizetype at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The samples of a RIFF wave file in plain PCM (8, 16 or 32 bits, or 32-bit
// float), or nothing for any other file.
std::optional<Pcm> decodeWave(const QByteArray& bytes) {
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return {};
  std::optional<QAudioFormat> format;
  qsizetype at = 12;
  while (at + 8 <= bytes.size()) {
    const QByteArray id = bytes.mid(at, 4);
    const qsizetype size = le(bytes, at + 4, 4);
    const qsizetype body = at + 8;
    if (size > bytes.size() - body) {
      // A data chunk cut short still plays what it holds.
      if (id != "data" || !format) return {};
    }
    if (id == "fmt " && size >= 16) {
      const auto tag = le(bytes, body, 2);
      const auto channels = static_cast<int>(le(bytes, body + 2, 2));
      const auto rate = static_cast<int>(le(bytes, body + 4, 4));
      const auto bits = le(bytes, body + 14, 2);
      if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return {};
      QAudioFormat wanted;
      wanted.setChannelCount(channels);
      wanted.setSampleRate(rate);
      if (tag == 1 && bits == 8) {
        wanted.setSampleFormat(QAudioFormat::UInt8);
      } else if (tag == 1 && bits == 16) {
        wanted.setSampleFormat(QAudioFormat::Int16);
      } else if (tag == 1 && bits == 32) {
        wanted.setSampleFormat(QAudioFormat::Int32);
      } else if (tag == 3 && bits == 32) {
        wanted.setSampleFormat(QAudioFormat::Float);
      } else {
        return {};
      }
      format = wanted;
    } else if (id == "data" && format) {
      const qsizetype available = std::min(size, bytes.size() - body);
      const qsizetype frame = format->bytesPerFrame();
      return Pcm{*format, bytes.mid(body, available / frame * frame)};
    }
    at = body + size + (size & 1);
  }
  return {};
}

// The file's bytes when it is a regular file of a sensible size, else none:
// a pipe or a device put in its place must not hang the sound.
QByteArray readSoundFile(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat status {};
  QFile file;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kLargestFile ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return {};
  }
  return file.read(kLargestFile);
}

}  // namespace

// Plays one sound at a time, on the sound thread: each on a stream of its
// own that takes the whole sound at once, so that the server plays it on
// time whatever this thread does next.
class ShotPlayer {
 public:
  ShotPlayer() : builtIn_(decodeWave(QByteArray::fromStdString(shotWaveFile()))) {
    linger_.setSingleShot(true);
    QObject::connect(&linger_, &QTimer::timeout, &linger_, [this] { close(); });
  }
  ~ShotPlayer() { close(); }

  void play(const QString& path) {
    std::optional<Pcm> sound;
    if (!path.isEmpty()) sound = decodeWave(readSoundFile(path));
    if (!sound) sound = builtIn_;
    if (!sound) return;
    // A stream on no device complains at every shot; the shots are silent
    // until there is one, and that is said once.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
      if (!saidNoDevice_) std::fprintf(stderr, "Quellar: no audio device: the shots are silent\n");
      saidNoDevice_ = true;
      return;
    }
    // A sound still playing is cut off.
    close();
    sink_ = new QAudioSink(device, sound->format);
    sink_->setBufferSize(sound->samples.size());
    if (QIODevice* stream = sink_->start()) stream->write(sound->samples);
    // Closed once it has played, so that no stream stays open idle.
    linger_.start(
        static_cast<int>(
            sound->format.durationForBytes(static_cast<qint32>(sound->samples.size())) / 1000) +
        kLingerMs);
  }

 private:
  void close() {
    if (!sink_) return;
    sink_->stop();
    // The stream's own notifications may still be on their way to it; what
    // is left at the end of the thread goes when the thread ends.
    sink_->deleteLater();
    sink_ = nullptr;
  }

  std::optional<Pcm> builtIn_;
  QAudioSink* sink_ = nullptr;
  bool saidNoDevice_ = false;
  QTimer linger_;
};

QtSound::QtSound() : thread_(std::make_unique<QThread>()), anchor_(std::make_unique<QObject>()) {
  anchor_->moveToThread(thread_.get());
  thread_->start();
  QMetaObject::invokeMethod(
      anchor_.get(), [this] { player_ = new ShotPlayer; }, Qt::BlockingQueuedConnection);
}

QtSound::~QtSound() {
  if (!stop()) {
    std::fprintf(stderr, "Quellar: the sound system does not answer: its thread is left behind\n");
  }
}

bool QtSound::stop() {
  // Long enough for a stream to close on a server that answers.
  constexpr std::chrono::seconds kPatience{3};
  if (!thread_) return true;
  // The player goes and the loop ends in one step on the sound thread, after
  // any sound still waiting to play.
  QMetaObject::invokeMethod(anchor_.get(), [this] {
    delete player_;
    player_ = nullptr;
    QThread::currentThread()->quit();
  });
  if (!thread_->wait(QDeadlineTimer(kPatience))) {
    (void)thread_.release();
    (void)anchor_.release();
    return false;
  }
  anchor_.reset();
  thread_.reset();
  return true;
}

void QtSound::play(const std::string& path) {
  if (!thread_) return;
  QMetaObject::invokeMethod(
      anchor_.get(), [this, source = QString::fromStdString(path)] { player_->play(source); },
      Qt::QueuedConnection);
}

}  // namespace vantorix::qt
