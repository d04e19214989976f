#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;

// One run of a command-line tool, waited for.
struct ToolResult {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    bool ok() const { return finished && exitCode == 0; }
};

ToolResult runTool(const QString& program, const QStringList& arguments, int timeoutMs = 10000,
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

// Asks a process to stop, waiting up to graceMs before killing it.
void stopProcess(QProcess& process, int graceMs = 5000);
