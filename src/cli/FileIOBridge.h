#pragma once

// Today's file layer (paths and bytes in QByteArray, standard input as a QIODevice) in the
// types that the batch command holds. Goes once the file layer takes them itself.

#include "EngineText.h"
#include "FileIO.h"

#include <QFile>

#include <cstdio>
#include <string>
#include <string_view>

namespace fileio_bridge {

struct TFileResult {
    ::TFileResult::Status Outcome = ::TFileResult::Done;
    std::string Reason;
    std::string Message;

    explicit operator bool() const { return Outcome == ::TFileResult::Done; }
};

inline TFileResult FromFileLayer(const ::TFileResult& result) {
    return {result.Outcome, FromEngine(result.Reason), FromEngine(result.Message)};
}

inline TFileResult ReadWholeFile(const std::string& path, std::string& bytes) {
    QByteArray read;
    TFileResult result =
        FromFileLayer(::ReadWholeFile(QByteArray(path.data(), qsizetype(path.size())), read));
    bytes = read.toStdString();
    return result;
}

inline TFileResult ReadWholeStream(std::FILE* stream, std::string& bytes) {
    QFile device;
    device.open(stream, QIODevice::ReadOnly);
    QByteArray read;
    TFileResult result = FromFileLayer(::ReadWholeDevice(device, read));
    bytes = read.toStdString();
    return result;
}

inline TFileResult WriteWholeFile(const std::string& path, std::string_view bytes) {
    return FromFileLayer(::WriteWholeFile(QByteArray(path.data(), qsizetype(path.size())),
                                          QByteArrayView(bytes.data(), qsizetype(bytes.size()))));
}

} // namespace fileio_bridge
