#pragma once

// For the window tests: the screen that Qt's offscreen platform offers.

#include "QtTestFiles.h"

#include <QByteArray>
#include <QSize>
#include <QString>

/// Where the test runs on Qt's offscreen platform, makes it offer one screen of `size` at 96
/// dots per inch instead of its own 800 x 800 pixels, by a configuration file written into
/// `folder`. Call before the application is created.
inline void UseOffscreenScreen(const QString& folder, QSize size) {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    const QString path = folder + QStringLiteral("/offscreen-screen.json");
    WriteBytes(path, QStringLiteral("{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, "
                                    "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                                    "\"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
                         .arg(size.width())
                         .arg(size.height())
                         .toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toUtf8());
}
