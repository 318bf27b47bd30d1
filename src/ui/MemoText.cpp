#include "MemoText.h"

#include "EngineStrings.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

/// A line break in the document: between paragraphs, or within one (Shift+Enter).
bool IsLineBreak(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

} // namespace

QString MemoText(const QPlainTextEdit* memo) {
    // toPlainText() would turn no-break spaces into spaces; the raw text only marks the line
    // breaks differently.
    QString text = memo->document()->toRawText();
    for (QChar& c : text)
        if (IsLineBreak(c))
            c = u'\n';
    return text;
}

TextLines MemoLines(const QPlainTextEdit* memo) {
    // The break after the last line opens no further line. Each line is cut as it is
    // taken, so no long copy is made.
    const QString text = memo->document()->toRawText();
    TextLines lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && !IsLineBreak(text[end]))
            ++end;
        lines.push_back(ToEngine(
            QStringView(text).sliced(start, qMin(end - start, qsizetype(kMaxAreaLineLength)))));
        start = end + 1;
    }
    return lines;
}

QString WithLineBreaks(QStringView text, QStringView lineEnd) {
    QString result = FromEngine(JoinLines(SplitLines(ToEngine(text)), ToEngine(lineEnd)));
    // SplitLines drops the break at the very end; put it back only where there was one.
    if (!text.isEmpty() && !text.endsWith(u'\n') && !text.endsWith(u'\r'))
        result.chop(lineEnd.size());
    return result;
}

void SetMemoText(QPlainTextEdit* memo, const QString& text) {
    if (WithLineBreaks(text, u"\n") == MemoText(memo))
        return;
    // setPlainText() would empty the undo stack. The whole text replaced in one edit block is
    // one step that Undo takes back, and one change that the area reports.
    QTextCursor cursor(memo->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    // The area shows the new text from its start, as after typing it in anew.
    cursor.movePosition(QTextCursor::Start);
    memo->setTextCursor(cursor);
}
