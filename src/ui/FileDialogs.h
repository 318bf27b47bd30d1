#pragma once

#include <QString>

class QFileDialog;
class QWidget;

/// A new file dialog titled `title`, owned by `parent`. Before it is made, the toolkit's
/// own memory of file dialogs (history, last folder, view and sidebar, which it keeps in the
/// user's configuration folder) is turned off for the whole program on Linux and the other
/// Unix systems: nothing is read from there and nothing is stored. The dialog itself still
/// remembers what it showed last. When it closes, no popup of it stays open.
QFileDialog* NewFileDialog(QWidget* parent, const QString& title);

/// Takes the list of file types off `dialog`, which has no name filter: any name may be
/// chosen, and the dialog says nothing of types.
void HideFileTypes(QFileDialog* dialog);
