#include "TextFile.h"

#include "Exception.h"

#include <QFile>
#include <QStringDecoder>

QString ReadTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        RaiseError(u"Cannot open \"%s\": %s", {path, file.errorString()});
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        RaiseError(u"Cannot open \"%s\": %s", {path, file.errorString()});
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // Text from an old system is often Latin-1, where every byte is a character.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}
