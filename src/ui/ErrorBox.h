#pragma once

#include "EngineStrings.h"
#include "Exception.h"

#include <QString>

#include <exception>
#include <functional>
#include <new>

/// What the error box shows for one error.
struct TErrorBox {
    QString Title;
    QString Text;
    /// A second, smaller text under the message; empty for none.
    QString Informative;
};

/// The application's title: the program's file name without its folder, cut before its first
/// full stop, every character after the first in lower case ("Ovlpack.exe" gives "Ovlpack").
QString ApplicationTitle(const QString& programPath);

/// The box for `message`: the application's title, and the message with a full stop added
/// when its last character has a code above that of the full stop; `informative` under it.
TErrorBox ErrorBoxFor(const QString& message, const QString& informative = QString());

/// Shows `message` in the error box: modal, with the error icon and one OK button, in front of
/// the active window, with `informative` as a second, smaller text when it is not empty.
/// Returns when the user has closed it.
void ShowError(const QString& message, const QString& informative = QString());

/// Replaces the way the error box is shown (the tests read it instead of clicking OK);
/// an empty function brings back the message box.
void SetErrorBoxPresenter(std::function<void(const TErrorBox&)> presenter);

/// Runs `action`; an error that leaves it goes to the error box, and the program goes on.
template <typename Action> void RunShowingErrors(Action&& action) {
    try {
        action();
    } catch (const Exception& error) {
        ShowError(FromEngine(error.Message()), FromEngine(error.Hint()));
    } catch (const std::bad_alloc&) {
        // The batch command's words for it.
        ShowError(QStringLiteral("out of memory"));
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    }
}

/// An event handler for `connect()`: calls `handler` on `object` and shows what it raises in
/// the error box, so that no error leaves a handler into the window toolkit.
template <typename Object> auto Guarded(Object* object, void (Object::*handler)()) {
    return [object, handler] { RunShowingErrors([&] { (object->*handler)(); }); };
}
