#include "GameProcess.h"

#include "RealSession.h"

#include <QDir>
#include <QFile>

GameProcess::GameProcess(const QString& folderName)
    : dir_(root_.path())
{
    if (!folderName.isEmpty() && QDir(root_.path()).mkdir(folderName))
        dir_ = root_.filePath(folderName);
    // Copies, not links: the program finds its directory through the real
    // path of its executable.
    QFile::copy(QStringLiteral(VORLUX_EXE), filePath(QStringLiteral("vorlux")));
    QFile::setPermissions(filePath(QStringLiteral("vorlux")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::copy(QStringLiteral(VORLUX_SOUND), filePath(QStringLiteral("BPULSE.WAV")));
}

GameProcess::~GameProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool GameProcess::start()
{
    const RealSession& session = RealSession::instance();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.accessibility().sessionAddress());
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    process_.setProcessEnvironment(env);
    // Not the program directory: the program must find its files by where
    // its executable lies, not by the current folder.
    process_.setWorkingDirectory(QDir::tempPath());
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(logs_.filePath(QStringLiteral("stderr.txt")));
    process_.start(filePath(QStringLiteral("vorlux")), {});
    return process_.waitForStarted(10000);
}

void GameProcess::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

std::optional<QByteArray> GameProcess::scoreFile() const
{
    QStringList matches;
    for (const QString& name : QDir(dir_).entryList(QDir::Files))
        if (name.compare(QStringLiteral("score.sys"), Qt::CaseInsensitive) == 0)
            matches << name;
    if (matches.size() != 1)
        return std::nullopt;
    QFile file(filePath(matches.front()));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool GameProcess::waitForExit(int timeoutMs)
{
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
}

QByteArray GameProcess::errors() const
{
    QFile file(logs_.filePath(QStringLiteral("stderr.txt")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
