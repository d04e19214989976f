// A bare Qt window that loops BPULSE.WAV from its own directory, as the game
// does during play: what any Qt program with this sound costs at the least.
#include <QApplication>
#include <QSoundEffect>
#include <QUrl>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(449, 462);
    window.show();

    QSoundEffect sound;
    sound.setSource(QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/BPULSE.WAV")));
    sound.setLoopCount(QSoundEffect::Infinite);
    sound.play();
    return QApplication::exec();
}
