/*
 * Checks cutting a text into lines and joining lines again, each through a table of named cases
 * run in a loop. The trace carries the row's name, so a failure tells which case broke. The
 * joining test also splits its own result, which holds the two functions to being inverses for the
 * line ends used there.
 */
#include "TextLines.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

/// The engine's text, whichever type holds it.
using Text = TextLines::value_type;

} // namespace

TEST(TextLinesTest, splitLines) {
    struct Case {
        const char* Name;
        Text Input;
        TextLines Lines;
    };
    // In the row of CR runs, the third break follows the second directly, and that alone makes the
    // one empty line; the extra CRs before each LF add none.
    const std::vector<Case> cases{
        {"empty text has no lines", "", {}},
        {"one line without a break", "a", {"a"}},
        {"break at the end opens no line", "a\n", {"a"}},
        {"LF", "a\nb", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"mixed breaks", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"single break is one empty line", "\n", {""}},
        {"empty line between", "a\n\nb", {"a", "", "b"}},
        {"empty line between CR LF breaks", "a\r\n\r\nb", {"a", "", "b"}},
        {"CR CR LF is one break", "a\r\r\nb\r\r\r\n\r\r\nc", {"a", "b", "", "c"}},
        {"CR CR is two breaks", "a\r\rb", {"a", "", "b"}},
        {"LF then CR is two breaks", "\n\r", {"", ""}},
        {"blanks and tabs are kept", " a\t \n\tb  ", {" a\t ", "\tb  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing row.
        EXPECT_EQ(SplitLines(c.Input), c.Lines);
    }
}

TEST(TextLinesTest, joinLines) {
    struct Case {
        const char* Name;
        TextLines Lines;
        Text LineEnd;
        Text Joined;
    };
    const std::vector<Case> cases{
        {"no lines", {}, "\r\n", ""},
        {"last line ends too", {"a"}, "\n", "a\n"},
        {"CR LF with an empty line", {"a", "", "b"}, "\r\n", "a\r\n\r\nb\r\n"},
        {"one empty line", {""}, "\n", "\n"},
        {"empty last line", {"a", ""}, "\r\n", "a\r\n\r\n"},
        {"empty line end", {"a", "b"}, "", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(JoinLines(c.Lines, c.LineEnd), c.Joined);
        // Splitting the joined text gives the lines back.
        if (std::ssize(c.LineEnd) > 0) {
            // The row with an empty line end is left out, since "ab" holds no break and would come
            // back as one line instead of two.
            EXPECT_EQ(SplitLines(c.Joined), c.Lines);
        }
    }
}
