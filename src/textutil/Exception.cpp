/*
 * Builds an error's text by filling a format from left to right, then throws it, and words counts
 * such as "1 move".
 */
#include "Exception.h"

// The UTF-8 copy is kept because what() returns a pointer into it; it is made from message_, as
// the parameter has been moved from.
Exception::Exception(QString message, QString hint)
    : message_(std::move(message)), hint_(std::move(hint)), utf8_(message_.toUtf8()) {}

QString FormatMessage(QStringView format, std::initializer_list<FormatArg> args) {
    QString result;
    result.reserve(format.size());
    auto next = args.begin();
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'%' && i + 1 < format.size()) {
            const QChar kind = format[i + 1];
            if (kind == u'%') {
                result += u'%';
                ++i;
                continue;
            }
            // With no argument left, the placeholder stays in the text as written; surplus
            // arguments are dropped.
            if ((kind == u's' || kind == u'd') && next != args.end()) {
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

QString CountText(qint64 count, QStringView singular, QStringView plural) {
    return QString::number(count) + u' ' + (count == 1 ? singular : plural).toString();
}

void RaiseError(QStringView format, std::initializer_list<FormatArg> args) {
    throw Exception(FormatMessage(format, args));
}
