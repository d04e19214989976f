#include "menu/Program.h"
#include "toolkit/qt/QtBackend.h"
#include "toolkit/qt/QtDisplayCheck.h"
#include "toolkit/Toolkit.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    tk::QtDisplayCheck displayCheck;
    QApplication app(argc, argv);
    displayCheck.done();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/vorlux.ico")));

    tk::QtBackend backend;
    tk::Toolkit toolkit(backend, "Vorlux");
    backend.attach(toolkit);
    vorlux::Program program(toolkit);
    toolkit.start([&] { program.start(); });
    return backend.exec();
}
