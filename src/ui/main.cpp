// ovlpack: the desktop program that repacks the overlays of a 2.11BSD kernel Makefile.

#include "FormMainU.h"
#include "OvlpackApplication.h"
#include "ShowAlgoFormU.h"

int main(int argc, char** argv) {
    OvlpackApplication application(argc, argv);
    application.setWindowIcon(QIcon(QStringLiteral(":/ovlpack/ovlpack.svg")));

    TForm1 form;
    TShowAlgoForm explanation(&form);
    ShowAlgoForm = &explanation;

    form.show();
    const int status = application.exec();
    ShowAlgoForm = nullptr;
    return status;
}
