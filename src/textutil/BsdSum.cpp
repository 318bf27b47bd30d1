// The checksum that 2.11BSD's `sum` prints, so that a text's figures can be compared there.

#include "BsdSum.h"

TBsdSum BsdSum(QByteArrayView bytes) {
    // BUFSIZ, the block of the PDP-11's standard I/O library, in which sum counts the length.
    constexpr qint64 kBlockBytes = 1024;
    unsigned sum = 0;
    for (const char byte : bytes) {
        sum = (sum & 1) ? (sum >> 1) + 0x8000 : sum >> 1;
        sum = (sum + static_cast<unsigned char>(byte)) & 0xFFFF;
    }
    return {quint16(sum), (bytes.size() + kBlockBytes - 1) / kBlockBytes};
}

QString BsdSumText(const TBsdSum& sum) {
    return QStringLiteral("%1%2")
        .arg(sum.Sum, 5, 10, QLatin1Char('0'))
        .arg(sum.Blocks, 6, 10, QLatin1Char(' '));
}
