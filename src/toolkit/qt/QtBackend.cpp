#include "toolkit/qt/QtBackend.h"

#include "toolkit/ExecutableFolder.h"
#include "toolkit/qt/QtWindow.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QMessageBox>

namespace tk {

QtBackend::QtBackend() : programDirectory_(executableFolder())
{
#ifndef __linux__
    programDirectory_ = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
#endif
    // The windows ask for fonts of the system the game was first written for;
    // where they are missing, free look-alikes from Debian take their place.
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    QFont::insertSubstitution(QStringLiteral("Westminster"), QStringLiteral("OCRA"));
    // The program ends by its own rule, not when its last visible window goes:
    // the hidden sprite store counts as a window too.
    QApplication::setQuitOnLastWindowClosed(false);
}

QtBackend::~QtBackend() = default;

int QtBackend::exec()
{
    if (quit_)
        return 0;
    return QApplication::exec();
}

std::unique_ptr<WindowPeer> QtBackend::createWindow(Form& form)
{
    return std::make_unique<QtWindow>(*toolkit_, form);
}

void QtBackend::messageBox(const std::string& text, const std::string& title)
{
    QMessageBox box;
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(QString::fromStdString(title));
    // Plain text: whatever a file held is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

std::int32_t QtBackend::playSound(const std::string& path, std::uint32_t flags)
{
    return sound_.play(path, flags);
}

std::string QtBackend::programDirectory() const
{
    return programDirectory_;
}

void QtBackend::quit()
{
    quit_ = true;
    sound_.stop();
    QCoreApplication::exit(0);
}

}  // namespace tk
