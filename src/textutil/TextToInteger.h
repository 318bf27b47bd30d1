#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// The message of a text that is no whole number, "%s" standing for the text. Inherited, German
/// as the run-time library of the program's first platform wrote it, and shown unchanged: users
/// and scripts match it, so it is not translated or mended.
inline constexpr char kNotAnInteger[] = "''%s'' ist kein gültiger Integer-Wert";

/// Converts `text` to a signed 32-bit whole number: leading spaces, an optional "+" or "-",
/// then decimal digits within the signed 32-bit range, or hexadecimal digits (at most eight
/// significant ones, a 32-bit pattern) after "$", "x", "X", "0x" or "0X". Nothing may follow.
/// Raises `Exception` with kNotAnInteger otherwise.
std::int32_t TextToInteger(std::string_view text);

/// The number that TextToInteger gives for `text`; none where it raises.
std::optional<std::int32_t> IntegerOf(std::string_view text);
