#include "GameProcess.h"

#include "RealSession.h"
#include "support/Files.h"

#include <QFile>

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path freshFolder()
{
    std::string pattern = (fs::temp_directory_path() / "vorlux-real-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

QString qtPath(const fs::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

}  // namespace

GameProcess::GameProcess(const QByteArray& folderName)
    : root_(freshFolder()),
      dir_(root_ / (folderName.isEmpty() ? std::string("game") : folderName.toStdString())),
      errorLog_(root_ / "stderr.txt")
{
    std::error_code error;
    fs::create_directory(dir_, error);
    // Copies, not links: the program finds its directory through the real
    // path of its executable.
    fs::copy_file(VORLUX_EXE, path("vorlux"), error);
    fs::permissions(path("vorlux"), fs::perms::owner_all, error);
    fs::copy_file(VORLUX_SOUND, path("BPULSE.WAV"), error);
}

GameProcess::~GameProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    // Not QDir: its removal goes through QString, which cannot name every
    // folder a test makes.
    std::error_code error;
    if (!root_.empty())
        fs::remove_all(root_, error);
}

QProcessEnvironment GameProcess::sessionEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), RealSession::instance().accessibility().sessionAddress());
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    return env;
}

bool GameProcess::start(const QProcessEnvironment& environment)
{
    // QProcess takes the program as a QString, which cannot hold a folder
    // name that is not UTF-8. Then the program is started through a link to
    // its folder; the kernel resolves it, so the program still sees its real
    // path.
    if (root_.empty())
        return false;
    fs::path executable = path("vorlux");
    if (QFile::encodeName(qtPath(dir_)).toStdString() != dir_.native()) {
        std::error_code error;
        fs::create_directory_symlink(dir_.filename(), root_ / "link", error);
        executable = root_ / "link" / "vorlux";
    }
    process_.setProcessEnvironment(environment);
    // Not the program directory: the program must find its files by where
    // its executable lies, not by the current folder.
    process_.setWorkingDirectory(qtPath(fs::temp_directory_path()));
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(qtPath(errorLog_));
    process_.start(qtPath(executable), {});
    return process_.waitForStarted(10000);
}

void GameProcess::writeFile(std::string_view name, std::string_view bytes) const
{
    writeBytes(path(name), bytes);
}

std::optional<std::string> GameProcess::scoreFile() const
{
    std::optional<std::string> found;
    int matches = 0;
    for (const std::string& name : folderEntries(dir_))
        if (QString::fromStdString(name).compare(QStringLiteral("score.sys"), Qt::CaseInsensitive) == 0
            && fs::is_regular_file(path(name))) {
            ++matches;
            found = readBytes(path(name));
        }
    return matches == 1 ? found : std::nullopt;
}

bool GameProcess::waitForExit(int timeoutMs)
{
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
}

QByteArray GameProcess::standardError() const
{
    return QByteArray::fromStdString(readBytes(errorLog_).value_or(std::string()));
}
