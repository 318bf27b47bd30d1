#pragma once

#include <QApplication>

/// The application object: besides what QApplication does, every error that leaves the
/// handling of an event is shown in the error box, and the event loop goes on; and every
/// window has the program's icon.
class OvlpackApplication : public QApplication {
public:
    OvlpackApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
