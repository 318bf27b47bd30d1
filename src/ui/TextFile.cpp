/*
 * Loads input files as text, guessing the encoding from the bytes, and encodes results for saving.
 */
#include "TextFile.h"

#include "EngineStrings.h"
#include "Exception.h"
#include "FileIO.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

QString ReadTextFile(const QString& path) {
    std::string read;
    if (const TFileResult result = ReadWholeFile(QFile::encodeName(path).toStdString(), read);
        !result)
        RaiseError("Cannot open \"%s\": %s",
                   {ToEngine(path), ToEngine(QString::fromLocal8Bit(result.Reason))});
    const QByteArray bytes = QByteArray::fromStdString(read);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works lazily: converting to QString is what decodes, so it must happen before
    // hasError is asked. A lone byte FC counts as an error and makes the whole file Latin-1.
    QString text = utf8(bytes);
    // Text from an old system is often Latin-1, where every byte is a character.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QByteArray EncodeForSaving(const QString& text) {
#ifdef Q_OS_WIN
    QStringEncoder encoder(QStringConverter::System);
#else
    QStringEncoder encoder(QStringConverter::Latin1);
#endif
    return encoder(text);
}
