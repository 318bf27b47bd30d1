// ovlpack: the desktop program that repacks the overlays of a 2.11BSD kernel Makefile.

#include "CommandLine.h"
#include "DisplayCheck.h"
#include "FormMainU.h"
#include "OvlpackApplication.h"
#include "ShowAlgoFormU.h"

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    AnswerHelpOrVersion(argv, arguments);
    // Must precede the QApplication, whose constructor aborts the process when it cannot reach a
    // display.
    const QString noDisplay = NoDisplayReason(QProcessEnvironment::systemEnvironment(), arguments);
    if (!noDisplay.isEmpty()) {
        PrintNoDisplayLine(noDisplay);
        return 1;
    }

    TPlatformStartWatch watch;
    OvlpackApplication application(argc, argv);
    watch.Stop();

    TForm1 form;
    // Declared after its parent so that it is destroyed first and detaches itself; in the other
    // order the parent would delete an object on the stack.
    TShowAlgoForm explanation(&form);
    ShowAlgoForm = &explanation;

    form.show();
    const int status = application.exec();
    ShowAlgoForm = nullptr;
    return status;
}
