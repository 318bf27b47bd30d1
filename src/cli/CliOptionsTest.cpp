/*
 * Feeds tables of command lines to ParseCliArguments and compares the result with literal
 * expectations, so a changed default or message must be changed here too. Accepted command lines
 * must give an empty Error and are compared option by option; refused ones are compared by their
 * Error text alone. Each row is parsed on its own, without the program name, and nothing carries
 * over between rows. The text from CliUsage is searched for fragments instead.
 */
#include "CliOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// Rows fill this by position, so the order of the fields matters. Operands needs at least two
// entries, because the loop reads the first two without a check; a third is the expected capture.
struct OptionsCase {
    const char* Name;
    Arguments Given;
    std::string Enlargement;
    std::string Output;
    std::string Flags;  // p = --paste, r = --report, h = --help, v = --version, q = --quiet
    Arguments Operands; // the Makefile, the listing and the capture
};

TEST(CliOptionsTest, ReadsOptions) {
    const Arguments files{"Makefile", "size.txt"};
    // Two empty texts rather than an empty vector, since the loop below indexes both.
    const Arguments none{"", ""};
    // A long option is split at its first equals sign, so "--enlargement= 4200=x" gives " 4200=x",
    // blank included. In "-qe=7" the letter q is a flag and e takes the rest without the equals
    // sign, which leaves "7". The row with "--version" and "x" expects no operand to be stored, so
    // "x" does not become a capture there.
    const std::vector<OptionsCase> cases = {
        {"defaults", files, "4200", "", "", files},
        {"short value", {"-e", "100", "Makefile", "size.txt"}, "100", "", "", files},
        {"short value attached",
         {"-e$1068", "-onew", "Makefile", "size.txt"},
         "$1068",
         "new",
         "",
         files},
        {"short value after equals sign", {"-qe=7", "Makefile", "size.txt"}, "7", "", "q", files},
        {"long value", {"Makefile", "--enlargement", "0x10", "size.txt"}, "0x10", "", "", files},
        {"long value with equals sign",
         {"--enlargement=-100", "--output=out/Makefile", "Makefile", "size.txt"},
         "-100",
         "out/Makefile",
         "",
         files},
        {"empty value", {"--enlargement=", "Makefile", "size.txt"}, "", "", "", files},
        {"value beginning with a minus sign",
         {"-e", "-5", "--output", "-", "Makefile", "size.txt"},
         "-5",
         "-",
         "",
         files},
        {"value with blanks and equals signs",
         {"--enlargement= 4200=x", "Makefile", "size.txt"},
         " 4200=x",
         "",
         "",
         files},
        {"the last value counts",
         {"-e", "1", "--enlargement=2", "Makefile", "size.txt"},
         "2",
         "",
         "",
         files},
        {"flags", {"--paste", "--report", "Makefile", "size.txt"}, "4200", "", "pr", files},
        {"short flags together", {"-qh"}, "4200", "", "qh", none},
        {"standard input", {"-", "size.txt"}, "4200", "", "", {"-", "size.txt"}},
        {"operands after --", {"--", "-e", "--paste"}, "4200", "", "", {"-e", "--paste"}},
        {"empty operand", {"", "size.txt"}, "4200", "", "", {"", "size.txt"}},
        {"one operand: a capture of both",
         {"-e", "0", "capture.txt"},
         "0",
         "",
         "",
         {"", "", "capture.txt"}},
        {"help needs no operands", {"-h"}, "4200", "", "h", none},
        {"version needs no operands", {"--version", "x"}, "4200", "", "v", none},
        {"bytes outside UTF-8 as they are",
         {"-o", "n\xff", "lat\xe9.mk", "s\xc3"},
         "4200",
         "n\xff",
         "",
         {"lat\xe9.mk", "s\xc3"}},
    };
    for (const OptionsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const CliParse parse = ParseCliArguments(c.Given);
        EXPECT_EQ(parse.Error, "");
        const CliOptions& options = parse.Options;
        EXPECT_EQ(options.Enlargement, c.Enlargement);
        EXPECT_EQ(options.OutputPath, c.Output);
        // A letter that is missing from Flags demands that its option is false, so a flag set by
        // mistake fails too.
        EXPECT_EQ(options.Paste, c.Flags.find('p') != std::string::npos);
        EXPECT_EQ(options.Report, c.Flags.find('r') != std::string::npos);
        EXPECT_EQ(options.Help, c.Flags.find('h') != std::string::npos);
        EXPECT_EQ(options.Version, c.Flags.find('v') != std::string::npos);
        EXPECT_EQ(options.Quiet, c.Flags.find('q') != std::string::npos);
        EXPECT_EQ(options.MakefilePath, c.Operands[0]);
        EXPECT_EQ(options.ListingPath, c.Operands[1]);
        // A row with two operands expects an empty capture. The row for "capture.txt" has two
        // empty entries before it, so a lone operand must not land in the Makefile's path.
        EXPECT_EQ(options.CapturePath, c.Operands.size() > 2 ? c.Operands[2] : "");
    }
}

struct SearchAndPasteCase {
    const char* Name;
    Arguments Given;
    bool FewestMoves;
    long long Milliseconds;
    bool Paste;
    TPasteForm Form;
};

TEST(CliOptionsTest, ReadsSearchAndPasteOptions) {
    // Seconds become whole milliseconds: 0.25 gives 250, and 0.0015, which is 1.5 milliseconds,
    // gives 2 and is not cut to 1. A time limit is accepted without "--fewest-moves" and does not
    // switch that search on.
    const std::vector<SearchAndPasteCase> cases = {
        {"rules by default", {"a", "b"}, false, 2000, false, TPasteForm::Plain},
        {"fewest moves", {"--fewest-moves", "a", "b"}, true, 2000, false, TPasteForm::Plain},
        {"whole seconds", {"--time-limit", "5", "a", "b"}, false, 5000, false, TPasteForm::Plain},
        {"decimal seconds",
         {"--fewest-moves", "--time-limit=0.25", "a", "b"},
         true,
         250,
         false,
         TPasteForm::Plain},
        {"rounded to milliseconds",
         {"--time-limit=0.0015", "a", "b"},
         false,
         2,
         false,
         TPasteForm::Plain},
        {"a day", {"--time-limit=86400", "a", "b"}, false, 86400000, false, TPasteForm::Plain},
        {"--paste alone", {"--paste", "a", "b"}, false, 2000, true, TPasteForm::Plain},
        {"checked paste", {"a", "--paste=checked", "b"}, false, 2000, true, TPasteForm::Checked},
        {"paste of the changes",
         {"--paste=changes", "a", "b"},
         false,
         2000,
         true,
         TPasteForm::Changes},
        // After "--" it is a file name like any other.
        {"paste form after --",
         {"a", "--", "--paste=checked"},
         false,
         2000,
         false,
         TPasteForm::Plain},
    };
    for (const SearchAndPasteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const CliParse parse = ParseCliArguments(c.Given);
        EXPECT_EQ(parse.Error, "");
        EXPECT_EQ(parse.Options.FewestMoves, c.FewestMoves);
        EXPECT_EQ(parse.Options.TimeLimit.count(), c.Milliseconds);
        EXPECT_EQ(parse.Options.Paste, c.Paste);
        EXPECT_EQ(parse.Options.PasteForm, c.Form);
    }
}

// A repeated "--keep" adds to the names before it, unlike "--enlargement", where the last value
// wins.
TEST(CliOptionsTest, ReadsEveryKeptFile) {
    const CliParse parse =
        ParseCliArguments({"--keep", "tty.o,ufs_namei.o", "--keep=lat\xe9.o", "a", "b"});
    EXPECT_EQ(parse.Error, "");
    // The parentheses keep the macro from taking the commas between the braces as separators of
    // its arguments.
    EXPECT_EQ(parse.Options.Keep, (Arguments{"tty.o", "ufs_namei.o", "lat\xe9.o"}));
}

struct BadCase {
    std::string Name;
    Arguments Given;
    std::string Error;
};

TEST(CliOptionsTest, RefusesBadCommandLines) {
    // Unknown options are gathered in order into one message: "-xq" adds only x, as q is known,
    // and "--foo=1" adds foo without its value. After an unknown letter the rest is still read
    // letter by letter, so "-x=5" reports x, = and 5. A two-byte UTF-8 character counts as one
    // letter.
    std::vector<BadCase> cases = {
        {"unknown option", {"--pack", "a", "b"}, "Unknown option 'pack'."},
        {"unknown short option", {"-x", "a", "b"}, "Unknown option 'x'."},
        {"unknown options",
         {"--pack", "-xq", "--foo=1", "a", "b"},
         "Unknown options: pack, x, foo."},
        {"unknown letters with an equals sign", {"-x=5"}, "Unknown options: x, =, 5."},
        {"unknown option without a name", {"--=x", "a", "b"}, "Unknown option ''."},
        {"non-ASCII letter", {"-\xc3\xa9", "a", "b"}, "Unknown option '\xc3\xa9'."},
        {"byte outside UTF-8", {"--\xffo", "a", "b"}, "Unknown option '\xffo'."},
        {"misspelt long value", {"--enlargements=1", "a", "b"}, "Unknown option 'enlargements'."},
        {"value missing", {"a", "b", "-e"}, "Missing value after '-e'."},
        {"value missing after letters", {"a", "b", "-qe"}, "Missing value after '-qe'."},
        {"long value missing", {"a", "b", "--output"}, "Missing value after '--output'."},
        {"value to a flag", {"--report=1", "a", "b"}, "Unexpected value after '--report'."},
        {"value to short flags", {"-qv=x", "a", "b"}, "Unexpected value after '-qv'."},
        {"value to a short flag", {"-q=x", "a", "b"}, "Unexpected value after '-q'."},
        // A wrong value says so even where an unknown option stands beside it.
        {"value missing beside an unknown option",
         {"--pack", "a", "b", "-e"},
         "Missing value after '-e'."},
    };
    const std::string noOutputName =
        "option --output needs a file name (\"-\" for standard output)";
    cases.push_back({"empty output", {"-o", "", "a", "b"}, noOutputName});
    cases.push_back({"empty output after equals sign", {"--output=", "a", "b"}, noOutputName});
    // The number must be plain decimal with digits on both sides of a point, so signs, blanks,
    // exponents and hexadecimal fail. 86400.001 lies just above the range, and 0.0004 is below one
    // millisecond.
    for (const char* limit : {"0", "-1", "x", "", "1e9", "nan", " 2", "2\n", "2 ", "+2", "0x10",
                              "1e1", ".5", "5.", "86400.001", "0.0004"})
        cases.push_back({std::string("time limit \"") + limit + "\"",
                         {"--time-limit", limit, "a", "b"},
                         std::string("option --time-limit needs a number of seconds from 0.001 "
                                     "to 86400, not \"") +
                             limit + "\""});
    // "plain" is refused as a value although TPasteForm has Plain: "--paste" alone selects that
    // form. An empty value after the equals sign is refused too, and case counts.
    for (const char* form : {"", "Checked", "plain", "checked,changes"})
        cases.push_back({std::string("paste form \"") + form + "\"",
                         {std::string("--paste=") + form, "a", "b"},
                         std::string("option --paste takes \"checked\" or \"changes\" after "
                                     "\"=\", not \"") +
                             form + "\""});
    // An empty text as the next argument is a value, so it gives this message and not the one for
    // a missing value. Empty names beside commas are refused, as are blanks and tabs.
    for (const char* keep : {"", "a.o,", ",a.o", "a.o,,b.o", "a.o b.o", "a.o\tb.o"})
        cases.push_back({std::string("keep \"") + keep + "\"",
                         {"--keep", keep, "a", "b"},
                         std::string("option --keep needs object file names separated by "
                                     "commas, such as tty.o,ufs_namei.o, not \"") +
                             keep + "\""});
    // A form counts only after the equals sign, so "checked" becomes the first of three operands.
    cases.push_back({"paste form as the next argument",
                     {"--paste", "checked", "a", "b"},
                     "expected MAKEFILE and SIZE_LISTING, or CAPTURE, got 3 operand(s)"});
    cases.push_back(
        {"no operands", {}, "expected MAKEFILE and SIZE_LISTING, or CAPTURE, got 0 operand(s)"});
    cases.push_back({"three operands",
                     {"a", "b", "c"},
                     "expected MAKEFILE and SIZE_LISTING, or CAPTURE, got 3 operand(s)"});
    // A single "-" is accepted, but one stream cannot supply two files.
    cases.push_back({"both from standard input",
                     {"-", "-"},
                     "only one of MAKEFILE and SIZE_LISTING can be standard input"});
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ParseCliArguments(c.Given).Error, c.Error);
    }
}

TEST(CliOptionsTest, UsageListsEveryOptionInItsColumn) {
    const std::string usage = CliUsage();
    // Searching backwards from position 0 can match only there, so this tests the beginning of the
    // text.
    EXPECT_EQ(usage.rfind("Usage: ovlpack-cli [options] MAKEFILE SIZE_LISTING\n", 0), 0u);
    // Descriptions begin 26 characters into the line, and a continued one is indented as far.
    EXPECT_NE(usage.find("\n  -e, --enlargement TEXT  bytes by which unix.o is larger than "
                         "BASE+CONF\n                          (default 4200; "),
              std::string::npos);
    EXPECT_NE(usage.find("\n      --paste[=FORM]      make the output"), std::string::npos);
    // The option and its value reach character 26 themselves, so two blanks follow and the
    // description starts at 28.
    EXPECT_NE(usage.find("\n      --time-limit SECONDS  how long the search may take (default "
                         "2)\n"),
              std::string::npos);
    EXPECT_EQ(usage.find("paste-form"), std::string::npos);
}

} // namespace
