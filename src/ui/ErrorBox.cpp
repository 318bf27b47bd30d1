/*
 * Builds the title and text of an error box and shows it, either through a replaceable presenter
 * or as a modal message box. ShowError makes the TErrorBox first, so a presenter receives the same
 * texts that the user would see.
 */
#include "ErrorBox.h"

#include "EngineStrings.h"
#include "OverlayMapModel.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Returned by reference, so that SetErrorBoxPresenter can assign to the one stored function.
std::function<void(const TErrorBox&)>& Presenter() {
    static std::function<void(const TErrorBox&)> presenter;
    return presenter;
}

void ShowMessageBox(const TErrorBox& box) {
    QMessageBox message(QMessageBox::Critical, box.Title, box.Text, QMessageBox::Ok,
                        QApplication::activeWindow());
    // Keeps a message that contains "<" or "&" from being read as markup.
    message.setTextFormat(Qt::PlainText);
    // Qt on Linux draws the informative text as large as the message; as rich text it can be
    // smaller. The hint is escaped, so that it shows as it is.
    if (!box.Informative.isEmpty())
        message.setInformativeText(
            QStringLiteral("<small>") +
            box.Informative.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) +
            QStringLiteral("</small>"));
    message.exec();
}

} // namespace

QString ApplicationTitle(const QString& programPath) {
    QString name = QFileInfo(programPath).fileName();
    const qsizetype stop = name.indexOf(u'.');
    // The first full stop counts: "MyTool.v2.exe" is cut to "MyTool" and becomes "Mytool".
    if (stop >= 0)
        name.truncate(stop);
    return name.left(1) + name.mid(1).toLower();
}

TErrorBox ErrorBoxFor(const QString& message, const QString& informative) {
    return {ApplicationTitle(QCoreApplication::applicationFilePath()),
            FromEngine(ErrorBoxText(ToEngine(message))), informative};
}

void ShowError(const QString& message, const QString& informative) {
    const TErrorBox box = ErrorBoxFor(message, informative);
    // An empty function tests false; calling it would throw.
    if (Presenter())
        Presenter()(box);
    else
        ShowMessageBox(box);
}

void SetErrorBoxPresenter(std::function<void(const TErrorBox&)> presenter) {
    Presenter() = std::move(presenter);
}
