#pragma once

#include <QString>

#include <concepts>
#include <exception>
#include <initializer_list>

/// The program's one error: it carries the message that the user is shown, unchanged, and may
/// carry a second text that says more (how the error can be avoided, or the system's reason
/// under a message of its own). Every failed check raises it; the engine never catches it.
class Exception : public std::exception {
public:
    explicit Exception(QString message, QString hint = QString());

    /// The message as the user reads it.
    const QString& Message() const { return message_; }

    /// The second text; empty when there is none.
    const QString& Hint() const { return hint_; }

    /// The message in UTF-8, for the standard library's handlers.
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QString hint_;
    QByteArray utf8_;
};

/// One argument of `FormatMessage`: a text for "%s" or a whole number for "%d".
class FormatArg {
public:
    FormatArg(const QString& text) : text_(text) {}
    FormatArg(const char16_t* text) : text_(QString::fromUtf16(text)) {}
    /// Any whole number (qint64, std::int64_t, int...), whichever type the platform gives it.
    template <std::integral Number>
    FormatArg(Number number) : text_(QString::number(qint64(number))) {}

    const QString& Text() const { return text_; }

private:
    QString text_;
};

/// Fills the "%s" and "%d" placeholders of `format` with `args`, in order; "%%" gives "%".
/// The arguments are taken whole, whatever characters they hold (NUL included).
QString FormatMessage(QStringView format, std::initializer_list<FormatArg> args);

/// `count` and the word for what is counted, as a message says it: "1 move", "3 moves", "0 object
/// files". The one place that chooses between `singular` and `plural`.
QString CountText(qint64 count, QStringView singular, QStringView plural);

/// Raises `Exception` with the formatted message.
[[noreturn]] void RaiseError(QStringView format, std::initializer_list<FormatArg> args = {});
