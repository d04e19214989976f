/*
 * Runs a tool to completion and collects its exit status and output. A tool that does not start,
 * or does not finish within timeoutMs, leaves the result unfinished with exit code -1.
 */
#include "ToolRun.h"

#include <QProcess>

ToolResult runTool(const QString& program, const QStringList& arguments, int timeoutMs, const QProcessEnvironment& env)
{
    ToolResult result;
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return result;
    // A tool still running after timeoutMs is killed, and its output is not read.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        return result;
    }
    // A crash leaves finished false, so ok() fails whatever the exit code.
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

void stopProcess(QProcess& process, int graceMs)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
