#pragma once

// For the tests: another program run to its end, with what it wrote.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct TProgramRun {
    bool Started = false;
    int Status = -1;
    QByteArray Output;
    QByteArray Errors;
    /// Why the program could not be started or did not end, for a failed test's message.
    QString Trouble;

    bool Succeeded() const { return Started && Status == 0; }
};

/// Runs `program` with `arguments` in `folder` (the test's when empty), `input` on its
/// standard input, and waits at most two minutes for it to end.
inline TProgramRun RunProgram(const QString& program, const QStringList& arguments,
                              const QString& folder = QString(),
                              const QByteArray& input = QByteArray()) {
    TProgramRun run;
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForStarted(60000)) {
        run.Trouble = program + QStringLiteral(": ") + process.errorString();
        return run;
    }
    run.Started = true;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.Trouble = program + QStringLiteral(" did not end");
    }
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Output = process.readAllStandardOutput();
    run.Errors = process.readAllStandardError();
    if (run.Trouble.isEmpty() && run.Status != 0)
        run.Trouble = program + QStringLiteral(" ended with status %1: ").arg(run.Status) +
                      QString::fromLocal8Bit(run.Errors);
    return run;
}
