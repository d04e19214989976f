#include "toolkit/QtSound.h"

#include "toolkit/SoundFlags.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace tk {

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

std::int32_t QtSound::play(const std::string& path, std::uint32_t flags)
{
    if (path.empty()) {
        stop();
        return 1;
    }
    const QString name = QString::fromStdString(path);
    if (!QFileInfo(name).isFile())
        return 0;
    stop();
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
}

}  // namespace tk
