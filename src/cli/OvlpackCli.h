#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

/// Exit statuses of `ovlpack-cli`.
enum CliExitStatus { kExitSuccess = 0, kExitFailure = 1, kExitUsage = 2 };

/// Runs `ovlpack-cli` with `arguments` (without the program name): reads the two inputs
/// (from `input` where an operand is "-"), runs the "Generate" request, and writes the new
/// Makefile to `output` or to the file of `--output`. Messages go to `errors`. Returns the
/// exit status.
int RunCli(const QStringList& arguments, QIODevice& input, QIODevice& output, QIODevice& errors);

/// Writes the error `message` to `errors` as "ovlpack-cli: error: MESSAGE", after the lines
/// `hint` and `place` where they are given; line breaks within them show as "\r" and "\n".
void PrintError(QIODevice& errors, const QString& message, const QString& place = QString(),
                const QString& hint = QString());
