#include "OvlpackApplication.h"

#include "ErrorBox.h"

OvlpackApplication::OvlpackApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool OvlpackApplication::notify(QObject* receiver, QEvent* event) {
    // The handlers are connected through Guarded(), so errors rarely get this far; this
    // catches the rest before they would end the program.
    bool handled = false;
    RunShowingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
