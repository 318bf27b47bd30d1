#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

/// The program's one error: it carries the message that the user is shown, unchanged, and may
/// carry a second text that says more (how the error can be avoided, or the system's reason
/// under a message of its own). Every failed check raises it; the engine never catches it.
/// Both texts are UTF-8.
class Exception : public std::exception {
public:
    explicit Exception(std::string message, std::string hint = {});

    /// The message as the user reads it.
    const std::string& Message() const { return message_; }

    /// The second text; empty when there is none.
    const std::string& Hint() const { return hint_; }

    /// The message, for the standard library's handlers.
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
    std::string hint_;
};

/// One argument of `FormatMessage`: a text for "%s" or a whole number for "%d".
class FormatArg {
public:
    FormatArg(std::string text) : text_(std::move(text)) {}
    FormatArg(std::string_view text) : text_(text) {}
    FormatArg(const char* text) : text_(text) {}
    /// Any whole number (std::int64_t, int, std::size_t...), whichever type the platform gives
    /// it.
    template <std::integral Number>
    FormatArg(Number number) : text_(std::to_string(std::int64_t(number))) {}

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

/// Fills the "%s" and "%d" placeholders of `format` with `args`, in order; "%%" gives "%".
/// The arguments are taken whole, whatever bytes they hold (NUL included).
std::string FormatMessage(std::string_view format, std::initializer_list<FormatArg> args);

/// `count` and the word for what is counted, as a message says it: "1 move", "3 moves", "0 object
/// files". The one place that chooses between `singular` and `plural`.
std::string CountText(std::int64_t count, std::string_view singular, std::string_view plural);

/// Raises `Exception` with the formatted message.
[[noreturn]] void RaiseError(std::string_view format, std::initializer_list<FormatArg> args = {});
