#include "FileDialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QSettings>

namespace {

/// Points every settings file of the toolkit at a place where none can be read or created.
void KeepNoToolkitSettings() {
#ifdef Q_OS_UNIX
    // Qt's own file dialog reads QSettings(UserScope, "QtProject") when it is created and
    // writes it back when it is destroyed, and it offers no option against either. The
    // program itself uses no settings at all, so every scope and format may go below
    // /dev/null: a path there can never be opened or made (not even by root), so reading
    // finds nothing and writing fails without a word. No temporary file is left to clean up.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, QStringLiteral("/dev/null/ovlpack-stores-nothing"));
#endif
}

} // namespace

QFileDialog* NewFileDialog(QWidget* parent, const QString& title) {
    // Cheap and always the same, so done for every dialog: no window can forget it.
    KeepNoToolkitSettings();
    auto* dialog = new QFileDialog(parent, title);
    // Qt's own dialog offers names as the user types them, in a popup of its name box. Enter
    // there takes the name and closes the dialog, but the popup stays open over the window
    // that the dialog returns to, takes its next key and keeps that window from becoming
    // active again, so that its shortcuts (Ctrl+O) no longer work.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (QCompleter* completer : dialog->findChildren<QCompleter*>())
            if (completer->popup()->isVisible())
                completer->popup()->hide();
        if (QWidget* owner = dialog->parentWidget())
            owner->activateWindow();
    });
    return dialog;
}

void HideFileTypes(QFileDialog* dialog) {
    // Qt's own dialog shows "All Files (*)" when it is given no filter; a native one shows
    // no list then anyway.
    for (const QString& name : {QStringLiteral("fileTypeLabel"), QStringLiteral("fileTypeCombo")})
        if (auto* widget = dialog->findChild<QWidget*>(name))
            widget->hide();
}
