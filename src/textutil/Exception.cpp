/*
 * Builds the texts of messages and throws them as errors. RaiseError passes its format and
 * arguments through FormatMessage and throws the result as an Exception with an empty hint.
 */
#include "Exception.h"

Exception::Exception(std::string message, std::string hint)
    : message_(std::move(message)), hint_(std::move(hint)) {}

std::string FormatMessage(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string result;
    result.reserve(format.size());
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.size()) {
            const char kind = format[i + 1];
            if (kind == '%') {
                result += '%';
                ++i;
                continue;
            }
            // Both letters take the next argument's ready text. With no argument left, as with an
            // unknown letter, the percent sign is copied as it stands; arguments left over are
            // dropped.
            if ((kind == 's' || kind == 'd') && next != args.end()) {
                result += next->Text();
                ++next;
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

std::string CountText(std::int64_t count, std::string_view singular, std::string_view plural) {
    std::string text = std::to_string(count);
    text += ' ';
    text += count == 1 ? singular : plural;
    return text;
}

void RaiseError(std::string_view format, std::initializer_list<FormatArg> args) {
    throw Exception(FormatMessage(format, args));
}
