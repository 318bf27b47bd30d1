#pragma once

#include <QByteArray>
#include <QString>

/// The text of a command-line argument or file name in the system's 8-bit form. UTF-8 is
/// decoded; every byte that is no part of valid UTF-8 becomes one of the characters U+DC80 to
/// U+DCFF, standing alone, which no decoded text holds (it has them only as the second half
/// of a surrogate pair), so that `LocalBytes` gives the bytes back unchanged.
QString ArgumentText(QByteArrayView bytes);

/// The system's 8-bit form of `text`: UTF-8, with the lone characters U+DC80 to U+DCFF that
/// `ArgumentText` made turned back into their bytes.
QByteArray LocalBytes(QStringView text);
