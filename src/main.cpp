#include "menu/Program.h"
#include "toolkit/qt/QtBackend.h"
#include "toolkit/qt/QtDisplayCheck.h"
#include "toolkit/Toolkit.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char** argv)
{
    tk::QtDisplayCheck displayCheck;
    QApplication app(argc, argv);
    displayCheck.done();

    tk::QtBackend backend;
    tk::Toolkit toolkit(backend, "Vorlux");
    backend.attach(toolkit);
    vorlux::Program program(toolkit);
    toolkit.start([&] { program.start(); });
    // The icon comes once the title menu is on its way to the screen: reading
    // it loads Qt's icon plugin, which the first window need not wait for.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/vorlux.ico"))); });
    return backend.exec();
}
