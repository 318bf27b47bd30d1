#include "MemoText.h"

#include <QPlainTextEdit>

QString MemoText(const QPlainTextEdit* memo) {
    // toPlainText() would turn no-break spaces into spaces; the raw text only separates the
    // lines differently.
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

TextLines MemoLines(const QPlainTextEdit* memo) {
    TextLines lines = SplitLines(MemoText(memo));
    for (QString& line : lines)
        if (line.size() > kMaxMemoLineLength)
            line.truncate(kMaxMemoLineLength);
    return lines;
}

QString WithLineBreaks(QStringView text, QStringView lineEnd) {
    QString result = JoinLines(SplitLines(text), lineEnd);
    // SplitLines drops the break at the very end; put it back only where there was one.
    if (!text.isEmpty() && !text.endsWith(u'\n') && !text.endsWith(u'\r'))
        result.chop(lineEnd.size());
    return result;
}

void SetMemoText(QPlainTextEdit* memo, const QString& text) {
    if (WithLineBreaks(text, u"\n") == MemoText(memo))
        return;
    memo->setPlainText(text);
}
