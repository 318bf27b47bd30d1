#include "ShowAlgoFormU.h"

#include "Fonts.h"

#include <QFile>

TShowAlgoForm* ShowAlgoForm = nullptr;

namespace {

QString ExplanationText() {
    QFile file(QStringLiteral(":/ovlpack/explanation.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

TShowAlgoForm::TShowAlgoForm(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFont(PreferredFont(QStringLiteral("Tahoma"), QFontDatabase::GeneralFont));
    SetEightColumnTabs(Memo1);
    Memo1->setPlainText(ExplanationText());
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}
