#pragma once

// For the window tests: a window's components, found by the names that its form gives them.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

/// The component of `window` called `name`, of kind `T`; the test stops when there is none.
template <typename T> T* Find(const QWidget* window, const char* name) {
    T* component = window->findChild<T*>(QString::fromLatin1(name));
    if (!component)
        qFatal("%s has no %s called %s", qPrintable(window->objectName()),
               T::staticMetaObject.className(), name);
    return component;
}

/// The text areas, buttons and labels of the window under test by name, for a test class
/// that derives from it and names its window with `SetWindow`.
class TComponents {
protected:
    void SetWindow(const QWidget* window) { window_ = window; }

    QPlainTextEdit* Memo(const char* name) const { return Find<QPlainTextEdit>(window_, name); }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(window_, name); }
    QLabel* Label(const char* name) const { return Find<QLabel>(window_, name); }

private:
    const QWidget* window_ = nullptr;
};
