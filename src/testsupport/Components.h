#pragma once

// For the window tests: a window's components, found by the names that its form gives them.

#include <QWidget>

/// The component of `window` called `name`, of kind `T`; the test stops when there is none.
template <typename T> T* Find(const QWidget* window, const char* name) {
    T* component = window->findChild<T*>(QString::fromLatin1(name));
    if (!component)
        qFatal("%s has no %s called %s", qPrintable(window->objectName()),
               T::staticMetaObject.className(), name);
    return component;
}
