/*
 * Checks the messages that FormatMessage builds and the Exception that RaiseError throws with
 * them. A table of formats and text arguments covers the placeholders, the doubled percent sign
 * and arguments that are empty or hold a NUL. Numbers and the thrown error have tests of their
 * own.
 */
#include "Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

/// The engine's text, whichever type holds it, for the formats and arguments below.
using Text = std::remove_cvref_t<decltype(std::declval<const Exception&>().Message())>;

/// `before`, a NUL character and `after` as one text.
Text WithNul(const char* before, const char* after) {
    Text text = before;
    // The NUL is appended as a single character, because a text made from a C string would end at
    // it.
    text += '\0';
    text += after;
    return text;
}

} // namespace

TEST(ExceptionTest, formatMessage) {
    struct Case {
        const char* Name;
        Text Format;
        std::vector<Text> Texts;
        Text Message;
    };
    const std::vector<Case> cases{
        {"no placeholder", "no overlays in phase 2?", {}, "no overlays in phase 2?"},
        {"quoted name", "Overlay \"%s\" not found", {"CONF"}, "Overlay \"CONF\" not found"},
        {"two placeholders in order", "%s and %s", {"a", "b"}, "a and b"},
        {"percent sign doubled", "100%% of %s", {"OV1"}, "100% of OV1"},
        {"placeholders inside an argument stay", "%s-%s", {"%s", "x"}, "%s-x"},
        {"argument with NUL and apostrophes", "''%s''", {WithNul("a", "b")}, WithNul("''a", "b''")},
        {"empty argument",
         "\"%s\" is not a valid overlay name!",
         {""},
         "\"\" is not a valid overlay name!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Text result;
        // An initializer list has its length fixed where it is written, so each number of
        // arguments needs its own call. The default branch reads two texts; a case with three
        // would need a branch more.
        switch (c.Texts.size()) {
        case 0:
            result = FormatMessage(c.Format, {});
            break;
        case 1:
            result = FormatMessage(c.Format, {c.Texts[0]});
            break;
        default:
            result = FormatMessage(c.Format, {c.Texts[0], c.Texts[1]});
            break;
        }
        EXPECT_EQ(result, c.Message);
    }
}

// 4294967294 is 2^32 - 2, so a number cut to 32 signed bits on its way would show as -2.
TEST(ExceptionTest, formatMessageNumbers) {
    // Numbers for "%d", negative and beyond 32 bits too.
    EXPECT_EQ(FormatMessage(Text("%s has %d bytes, %d left"),
                            {Text("OV2"), -5, std::int64_t{4294967294}}),
              "OV2 has -5 bytes, 4294967294 left");
}

TEST(ExceptionTest, raiseErrorThrowsTheFormattedMessage) {
    const Text name = "gr\u00fc\u00df.o";
    try {
        RaiseError(Text("Object file \"%s\" not found"), {name});
        // Reached only if nothing was thrown; FAIL records the failure and returns from the test.
        FAIL() << "RaiseError returned";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Object file \"gr\u00fc\u00df.o\" not found");
        // The standard library's handlers read the same message in UTF-8.
        EXPECT_STREQ(error.what(), "Object file \"gr\u00fc\u00df.o\" not found");
    }
}
