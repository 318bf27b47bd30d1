#include "ShowAlgoFormU.h"
#include "ui_ShowAlgoFormU.h"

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

TShowAlgoForm::TShowAlgoForm(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TShowAlgoForm>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFont(PreferredFont(QStringLiteral("Tahoma"), QFontDatabase::GeneralFont));
    SetEightColumnTabs(ui->Memo1);
    ui->Memo1->setPlainText(ExplanationText());
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TShowAlgoForm::~TShowAlgoForm() = default;
