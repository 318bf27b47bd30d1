#pragma once

#include <QStringList>

/// Answers `--help` (`-h`, and `--help-all` with Qt's own options too) and `--version` (`-v`)
/// as Qt programs do: prints the help or "ovlpack <version>" on standard output and ends the
/// program with status 0, without a display and before the window is made. Returns, having
/// printed nothing, when `arguments` (without the program name) ask for neither. The window
/// takes no other options of its own: Qt reads its own (such as "-platform name"), and any
/// other argument is ignored as before.
void AnswerHelpOrVersion(char** argv, const QStringList& arguments);
