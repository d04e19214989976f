#include "toolkit/qt/QtSound.h"

#include "toolkit/SoundFlags.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

QtSound::QtSound() = default;

QtSound::~QtSound()
{
    stop();
}

std::int32_t QtSound::play(const std::string& path, std::uint32_t flags)
{
    if (path.empty()) {
        stop();
        return 1;
    }
    // Only a regular file: a pipe or a device in its place would keep the
    // player reading for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return 0;
    }
    stop();
    fd_ = fd;
#ifdef __linux__
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(fd_);
#else
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
#endif
    // A fresh effect each time: one left in an error state by a bad file
    // would not play a good one afterwards.
    effect_ = std::make_unique<QSoundEffect>();
    effect_->setSource(QUrl::fromLocalFile(name));
    effect_->setLoopCount((flags & SND_LOOP) ? QSoundEffect::Infinite : 1);
    effect_->play();
    return 1;
}

void QtSound::stop()
{
    if (effect_)
        effect_->stop();
    effect_.reset();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

}  // namespace tk
