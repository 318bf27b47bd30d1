#pragma once

class QWidget;

/// Lets Ctrl+Tab and Ctrl+Shift+Tab move the focus of `window` to its next and its previous
/// component, as Tab and Shift+Tab do, also out of a text area, where Tab inserts a tab.
void LetCtrlTabMoveFocus(QWidget* window);
