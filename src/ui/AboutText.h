#pragma once

#include <QString>

/// Where the README of the program in `programDir` is: the source tree's README.md when the
/// program runs from the build tree (whose file ovlpack-source-folder beside the programs
/// names the source folder), else README.md in the documentation folder of the installation
/// that the program belongs to (<prefix>/share/doc/ovlpack for <prefix>/bin).
QString ReadmePath(const QString& programDir);

/// The name of the file beside that README which holds the licence: LICENSE in the source
/// tree, the Debian copyright file "copyright" in an installation.
QString LicenseFileName(const QString& programDir);

/// What the main window's `Memo1` says, in lines that each end in a line break: three lines
/// that point to `readme` (its path on the middle one), an empty line, the authorship, the
/// licence with the name of the file `license` beside the README that holds it, a line with
/// the contact address `homepage` (left out when it is empty), an empty line.
QString AboutText(const QString& readme, const QString& license, const QString& homepage);

/// `AboutText` for the running program: its README and licence file, and the project's
/// homepage if the build names one.
QString ProgramAboutText();
