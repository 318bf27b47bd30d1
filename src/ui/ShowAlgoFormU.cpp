#include "ShowAlgoFormU.h"
#include "ui_ShowAlgoFormU.h"

#include "FocusKeys.h"
#include "Fonts.h"
#include "WindowPlacement.h"

#include <QFile>
#include <QKeyEvent>
#include <QShowEvent>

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
    // Tab inserts a tab into the text, so leaving it takes Ctrl+Tab.
    LetCtrlTabMoveFocus(this);
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TShowAlgoForm::~TShowAlgoForm() = default;

void TShowAlgoForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!leftAt_ || event->spontaneous())
        return;
    move(*leftAt_);
    // On the screen of the main window, where the screens have changed meanwhile.
    if (parentWidget())
        PlaceOnScreenOf(this, parentWidget()->window(), false);
}

void TShowAlgoForm::hideEvent(QHideEvent* event) {
    if (!event->spontaneous())
        leftAt_ = pos();
    QDialog::hideEvent(event);
}

void TShowAlgoForm::keyPressEvent(QKeyEvent* event) {
    // A dialog rejects itself on Escape; this window is closed only on purpose.
    if (event->matches(QKeySequence::Cancel))
        return;
    // OK is not the window's default button, and a dialog's button takes Enter only as its
    // default; so the dialog presses the focused button itself.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && button) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
