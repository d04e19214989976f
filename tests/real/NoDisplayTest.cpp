#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <ostream>

namespace {

struct NoDisplay {
    const char* name;
    bool displayNamed;  // false: DISPLAY unset
    QString line;
    friend void PrintTo(const NoDisplay& c, std::ostream* os) { *os << c.name; }
};

// A display number with no server behind it on this machine.
QString absentDisplay()
{
    for (int n = 97; n > 50; --n)
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    return {};
}

class NoDisplayTest : public ::testing::TestWithParam<NoDisplay> {};

}  // namespace

// Started from a text console, over ssh, or by a service with no graphical
// session, the program must say in one line what it could not open and end
// with status 1: not abort with a core dump and advice to reinstall.
TEST_P(NoDisplayTest, ProgramSaysWhichDisplayItCouldNotOpenAndEndsWithStatusOne)
{
    const NoDisplay& c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QString line = c.line;
    if (c.displayNamed) {
        const QString display = absentDisplay();
        ASSERT_FALSE(display.isEmpty()) << "every display number has a server";
        environment.insert(QStringLiteral("DISPLAY"), display);
        line.replace(QStringLiteral("{display}"), display);
    }

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QDir::tempPath());
    program.start(QStringLiteral(VORLUX_EXE), {});
    ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end";

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by a signal, not by its own exit";
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()), line + QLatin1Char('\n'));
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Real, NoDisplayTest,
    ::testing::Values(
        NoDisplay{"Unset", false,
                  QStringLiteral("vorlux: no display is named, so none could be opened; "
                                 "Vorlux needs a graphical session to run.")},
        NoDisplay{"NotThere", true,
                  QStringLiteral("vorlux: cannot open the display {display}; "
                                 "Vorlux needs a graphical session to run.")}),
    [](const ::testing::TestParamInfo<NoDisplay>& info) { return std::string(info.param.name); });
