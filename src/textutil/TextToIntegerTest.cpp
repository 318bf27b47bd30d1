/*
 * Pins down which texts convert to a signed 32-bit number, with which value, and the exact message
 * for those that do not. Accepted rows call the conversion directly and compare numbers. Refused
 * rows run it in a lambda handed to MessageOf and compare the result with the text that
 * NotAnInteger builds.
 */
#include "TextToInteger.h"
#include "MessageOf.h"
#include "TextLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

/// The engine's text, whichever type holds it.
using Text = TextLines::value_type;

// Builds the expected text without kNotAnInteger, so that a change to that constant makes the
// refused rows fail instead of passing along with it.
Text NotAnInteger(const Text& text) {
    // The inherited message, literally: it must stay as users know it.
    return "''" + text + "'' ist kein gültiger Integer-Wert";
}

} // namespace

TEST(TextToIntegerTest, accepted) {
    struct Case {
        const char* Name;
        Text Input;
        std::int32_t Value;
    };
    // The smallest value has no positive counterpart in 32 bits, which is why negating its pattern
    // gives kMin again, while -kMax is kMin + 1 and fits.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Hexadecimal digits give a bit pattern, not a magnitude: $FFFFFFFF is 2^32 - 1 and reads as
    // -1, and a minus sign in front makes it 2^32 - (2^32 - 1) = 1. Decimal digits are bounded by
    // magnitude instead, so 2147483648 is accepted only after a minus sign.
    const std::vector<Case> cases{
        {"zero", "0", 0},
        {"decimal", "4200", 4200},
        {"plus sign", "+42", 42},
        {"minus sign", "-42", -42},
        {"minus zero", "-0", 0},
        {"leading spaces", "   7", 7},
        {"leading spaces before the sign", "  -7", -7},
        {"leading zeros", "00000000000012", 12},
        {"largest", "2147483647", kMax},
        {"smallest", "-2147483648", kMin},
        {"smallest with leading zeros", "-0002147483648", kMin},

        {"dollar, lower case", "$ff", 255},
        {"dollar, upper case", "$FF", 255},
        {"x", "x1F", 31},
        {"X, mixed case", "X1f", 31},
        {"0x", "0x20", 32},
        {"0X", "0X7FFFFFFF", kMax},
        {"hex zero", "$0", 0},
        {"hex with plus sign", "+$10", 16},
        {"hex with minus sign", "-0x10", -16},
        {"hex after spaces and sign", "  -x1", -1},
        {"leading zeros are not significant", "$0000000000FFFFFFFF", -1},
        {"pattern with the top bit set", "$FFFFFFFF", -1},
        {"pattern of the smallest value", "$80000000", kMin},
        // A minus sign negates the 32-bit pattern modulo 2^32.
        {"negated smallest pattern", "-$80000000", kMin},
        {"negated one", "-$1", -1},
        {"negated all ones", "-$FFFFFFFF", 1},
        {"negated largest pattern", "-$7FFFFFFF", -kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TextToInteger(c.Input), c.Value);
    }
}

TEST(TextToIntegerTest, refused) {
    struct Case {
        const char* Name;
        Text Input;
    };
    // A prefix counts only directly after the spaces and the sign, so "00x1" is read as decimal
    // and fails at the x, as "ff" does at its first letter. The digits and the space from outside
    // ASCII fail because their UTF-8 bytes are neither '0' to '9' nor the plain space.
    const std::vector<Case> cases{
        {"empty", ""},
        {"spaces only", "   "},
        {"plus alone", "+"},
        {"minus alone", "-"},
        {"dollar alone", "$"},
        {"x alone", "x"},
        {"0x alone", "0x"},
        {"sign and prefix alone", "-$"},
        {"letters", "abc"},
        {"trailing letter", "12a"},
        {"trailing space", "12 "},
        {"space inside", "1 2"},
        {"space after the sign", "- 1"},
        {"leading tab", "\t12"},
        {"two signs", "+-1"},
        {"doubled minus", "--1"},
        {"sign after the prefix", "$-1"},
        {"space after the prefix", "0x 1"},
        {"decimal point", "12.5"},
        {"exponent", "1e3"},
        {"one above the largest", "2147483648"},
        {"one below the smallest", "-2147483649"},
        {"far beyond 64 bits", "123456789012345678901234567890"},
        {"nine significant hex digits", "$100000000"},
        {"bad hex digit", "$fg"},
        {"hex digits without prefix", "ff"},
        {"prefix 0x after a zero", "00x1"},
        {"full-width digits", "\uff11\uff12"},
        {"arabic-indic digit", "\u0663"},
        {"no-break space before the digits", "\u00a01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The call sits in a lambda because it raises: written as a plain argument, it would throw
        // before MessageOf began.
        EXPECT_EQ(MessageOf([&] { TextToInteger(c.Input); }), NotAnInteger(c.Input));
    }
}

TEST(TextToIntegerTest, messageText) {
    // The wording is spelled out here without NotAnInteger, so a slip in that helper cannot go
    // unnoticed.
    EXPECT_EQ(MessageOf([] { TextToInteger(Text("abc")); }),
              "''abc'' ist kein gültiger Integer-Wert");
    // The text is quoted as given, leading spaces included.
    EXPECT_EQ(MessageOf([] { TextToInteger(Text("  1x")); }),
              "''  1x'' ist kein gültiger Integer-Wert");
    // With an empty text the two pairs of quotes meet, which gives four in a row.
    EXPECT_EQ(MessageOf([] { TextToInteger(Text()); }), "'''' ist kein gültiger Integer-Wert");
}
