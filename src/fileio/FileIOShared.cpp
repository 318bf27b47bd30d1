// What the implementations of every system share: reading an open device.

#include "FileIO.h"
#include "FileIOPlatform.h"

#include <QFileDevice>

TFileResult InputTooLarge() {
    return {TFileResult::TooLarge,
            QStringLiteral("larger than %1 MiB, the most that is read").arg(kMaxInputBytes >> 20)};
}

TFileResult ReadWholeDevice(QIODevice& device, QByteArray& bytes) {
    bytes.clear();
    char buffer[65536];
    qint64 got = 0;
    while ((got = device.read(buffer, sizeof buffer)) > 0) {
        if (bytes.size() + got > kMaxInputBytes) {
            bytes.clear();
            return InputTooLarge();
        }
        bytes.append(buffer, got);
    }
    // A file says itself whether it failed; another device only by the -1 of read().
    if (auto* file = qobject_cast<QFileDevice*>(&device);
        file ? file->error() != QFileDevice::NoError : got < 0)
        return {TFileResult::CannotTransfer, device.errorString()};
    return {};
}
