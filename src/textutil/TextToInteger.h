#pragma once

#include <QString>

/// Converts `text` to a signed 32-bit whole number: leading spaces, an optional "+" or "-",
/// then decimal digits within the signed 32-bit range, or hexadecimal digits (at most eight
/// significant ones, a 32-bit pattern) after "$", "x", "X", "0x" or "0X". Nothing may follow.
/// Raises `Exception` with "''<text>'' ist kein gültiger Integer-Wert" otherwise.
qint32 TextToInteger(const QString& text);
