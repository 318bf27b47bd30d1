/*
 * Runs the page's calls on small texts and on the example files, and checks what they answer.
 * Short answers are compared whole; in long ones the tests look for printed members as plain text,
 * without parsing the JSON, so they also depend on how the writer indents and escapes.
 */
#include "PageCalls.h"

#include "Examples.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// Whether the JSON text `json` holds `part` (a member with its value, as the writer prints it).
::testing::AssertionResult Holds(const std::string& json, const std::string& part) {
    // The match is exact to the blank. When it fails, the whole JSON is printed, to show what
    // stands there instead.
    if (json.find(part) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no " << part << " in\n" << json;
}

} // namespace

TEST(PageCallsTest, AreaLinesAreTheLinesThatTheWindowHandsToTheReaders) {
    const std::string xs(5000, 'x');
    // 5000 characters in 10000 bytes: the cut must leave 4096 characters, which are 8192 bytes. A
    // cut that counted bytes would keep only 2048 characters.
    std::string umlauts;
    for (int i = 0; i < 5000; ++i)
        umlauts += "\xc3\xbc"; // ü: two bytes, one character
    const struct {
        const char* Name;
        std::string Text;
        TextLines Lines;
    } cases[] = {
        {"nothing", "", {}},
        {"the break after the last line opens no line", "a\n", {"a"}},
        {"empty lines between stay", "a\n\nb", {"a", "", "b"}},
        {"an empty last line before the break", "a\n\n", {"a", ""}},
        {"a long line cut to 4096 characters", xs, {std::string(4096, 'x')}},
        {"characters, not bytes", umlauts, {umlauts.substr(0, std::size_t{2} * 4096)}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(AreaLines(row.Text), row.Lines);
    }
}

TEST(PageCallsTest, ReadingTheMakefileAnswersItsErrorAsTheErrorBoxShowsIt) {
    // A Makefile that is accepted gives an object without members, printed on two lines.
    EXPECT_EQ(ReadMakefileAnswer(ExampleText("Makefile")), "{\n}\n");
    const std::string refused = ReadMakefileAnswer("CONF=\tscb.o\nLIBS=\t-lkern\n");
    EXPECT_TRUE(Holds(refused, R"x("text": "\"LIBS\" is not a valid overlay name!")x"));
}

TEST(PageCallsTest, ACaptureIsSplitIntoTheTextsOfTheTwoAreas) {
    const std::string answer = SplitCaptureAnswer(ExampleText("capture.txt"));
    // In these raw strings \t and \n are two characters each, the JSON escapes as printed, not a
    // tab and a line break.
    EXPECT_TRUE(Holds(answer, R"x("makefile": "OPTS=\t-DLAB73 -DUCB_METER\n)x"));
    EXPECT_TRUE(Holds(answer, R"x("listing": "text\tdata\tbss)x"));
    EXPECT_EQ(SplitCaptureAnswer(ExampleText("Makefile")), "{\n    \"capture\": null\n}\n");
}

TEST(PageCallsTest, GenerateAnswersEveryFormTheBadgeAndTheMap) {
    TPageRequest request;
    request.MakefileText = ExampleText("Makefile");
    request.ListingText = ExampleText("size.txt");
    request.EnlargementText = "4200";
    const std::string answer = GenerateAnswer(request);
    EXPECT_TRUE(Holds(answer, R"x("text": "cat >Makefile\nOPTS=)x"));
    // JSON doubles each backslash, so the text itself begins with sh <<\)\) and a line break.
    EXPECT_TRUE(Holds(answer, R"x("text": "sh <<\\)\\)\n)x"));
    EXPECT_TRUE(
        Holds(answer, R"x("information": "238 lines. BASE+CONV without enlaregment=53080")x"));
    EXPECT_TRUE(Holds(answer, R"x("level": "fine")x"));
    EXPECT_TRUE(Holds(answer, R"x("text": "No warnings")x"));
    // Not a raw string: the arrow is the character itself, which the writer must print unescaped.
    EXPECT_TRUE(Holds(answer, "\"ufs_fio.o (1104 bytes): BASE \u2192 OV4\""));
    EXPECT_TRUE(Holds(answer, R"x("toolTip": "subr_log.o: 512 bytes (moved from OV8)")x"));
    EXPECT_TRUE(Holds(answer, R"x("kind": "enlargement")x"));
    // A form that fails alone is reported under "failure", so this rules out only a failure of the
    // whole request.
    EXPECT_EQ(answer.find("\"error\""), std::string::npos);
}

TEST(PageCallsTest, AFailedGenerateAnswersTheErrorBoxAndTheMarksOfAnEarlierResult) {
    const struct {
        const char* Name;
        // The cases fill this by position (Makefile, listing, enlargement, fewest moves, doubts),
        // so they depend on the order of the fields in TPageRequest.
        TPageRequest Request;
        const char* Error;
    } cases[] = {
        {"nothing typed",
         {"", "", "4200", false, {}},
         R"x("error": {
        "hint": "",
        "text": "Object file \"scb.o\" not found."
    })x"},
        {"the rules fail where the search packs",
         {"CONF=\tconf.o\nBASE=\tscb.o big.o\nOV1=\tbig2.o\n",
          "text data bss\n2800 0 0 0 0 conf.o\n3000 0 0 0 0 scb.o\n34000 0 0 0 0 big.o\n"
          "9000 0 0 0 0 big2.o\n",
          "4200",
          false,
          {}},
         R"x("hint": "Ticking \"Fewest moves\" finds a packing the kernel accepts (1 move).")x"},
        {"an enlargement that is no number",
         {ExampleText("Makefile"), ExampleText("size.txt"), "4 200", false, {}},
         R"x("text": "''4 200'' ist kein gültiger Integer-Wert.")x"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const std::string answer = GenerateAnswer(row.Request);
        EXPECT_TRUE(Holds(answer, row.Error));
        EXPECT_TRUE(Holds(answer, R"x("text": "Generate failed: result out of date")x"));
        // A failed request gives no partial result: the badge text checked above comes from
        // `outdated`.
        EXPECT_EQ(answer.find("\"forms\""), std::string::npos);
    }
}

TEST(PageCallsTest, TheDoubtsOfACaptureBecomeWarnings) {
    TPageRequest request;
    request.MakefileText = ExampleText("Makefile");
    request.ListingText = ExampleText("size.txt");
    request.EnlargementText = "4200";
    // The other inputs are those of the test that expects "fine", so the doubt alone changes the
    // level. The warning begins with a capital, unlike the doubt.
    request.CaptureDoubts = {"lines 3 to 5 were taken for neither part"};
    const std::string answer = GenerateAnswer(request);
    EXPECT_TRUE(Holds(answer, R"x("level": "warnings")x"));
    EXPECT_TRUE(Holds(answer, R"x("Lines 3 to 5 were taken for neither part")x"));
}
