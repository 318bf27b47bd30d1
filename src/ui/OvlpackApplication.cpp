#include "OvlpackApplication.h"

#include "ErrorBox.h"

#include <QIcon>

OvlpackApplication::OvlpackApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Rendered pictures, not the SVG: Qt draws an SVG icon only with its SVG plugin, which
    // a machine need not have.
    QIcon icon;
    icon.addFile(QStringLiteral(":/ovlpack/ovlpack-48.png"));
    icon.addFile(QStringLiteral(":/ovlpack/ovlpack-256.png"));
    setWindowIcon(icon);
}

bool OvlpackApplication::notify(QObject* receiver, QEvent* event) {
    // The handlers are connected through Guarded(), so errors rarely get this far; this
    // catches the rest before they would end the program.
    bool handled = false;
    RunShowingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
