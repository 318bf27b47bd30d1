/*
 * Exercises `RunCli` from the outside, through its arguments, its three streams, its exit status
 * and the files it leaves behind. Most cases write a small kernel's Makefile and size listing into
 * a temporary folder, run the command over them and compare the streams and files byte for byte. A
 * run happens either in this process, with temporary files as its streams, or as a child process
 * where signals, limits, shells or raw file names matter. JSON reports are taken apart by a small
 * strict reader whose values compare regardless of member order. The in-process runs share the
 * test program's current folder, which is changed for a run and put back afterwards.
 */
#include "OvlpackCli.h"
#include "PackingLimits.h"
#include "ProcessRun.h"
#include "TemporaryFolder.h"
#include "Version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifndef _WIN32
#include "RunningProcess.h"

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A small kernel: BASE is 1984 bytes over, OV1 is over too, and OV2 is free.
constexpr std::string_view kMakefile = "H=      ../h\n"
                                       "CONF=\tconf.o\n"
                                       "BASE=\tscb.o big.o mid.o s1.o s2.o t.o\n"
                                       "# the overlays\n"
                                       "OV1=\ta1.o a2.o a3.o a4.o\n"
                                       "OV3=\tg.o h.o\n"
                                       "KERNOBJ=${CONF} ${BASE}\n";

constexpr std::string_view kListing = "text\tdata\tbss\tdec\thex\n"
                                      "2800\t0\t0\t2800\taf0\tconf.o\n"
                                      "3000\t0\t0\t3000\tbb8\tscb.o\n"
                                      "35660\t0\t0\t35660\t8b4c\tbig.o\n"
                                      "9000\t0\t0\t9000\t2328\tmid.o\n"
                                      "1984\t0\t0\t1984\t7c0\ts1.o\n"
                                      "1984\t0\t0\t1984\t7c0\ts2.o\n"
                                      "700\t0\t0\t700\t2bc\tt.o\n"
                                      "3000\t0\t0\t3000\tbb8\ta1.o\n"
                                      "3000\t0\t0\t3000\tbb8\ta2.o\n"
                                      "3000\t0\t0\t3000\tbb8\ta3.o\n"
                                      "2500\t0\t0\t2500\t9c4\ta4.o\n"
                                      "5000\t0\t0\t5000\t1388\tg.o\n"
                                      "1200\t0\t0\t1200\t4b0\th.o\n";

// What the rules make of the two texts above. BASE loses s1.o and lands exactly on its limit:
// 50344 + 2800 + 4200 = 57344. Overlay sums are rounded up to a multiple of 64, so 7484 shows as
// 7488. The new OV2 stands behind the last group rather than in number order, each rewritten group
// line ends in a blank, and the comment "# the overlays" between two groups is not carried over.
constexpr std::string_view kNewMakefile = "H=\t../h\n"
                                          "CONF=\tconf.o \n"
                                          "# calculated text size for CONF\n"
                                          "#                               conf.o   2800\n"
                                          "#                      File size sum =   2800\n"
                                          "#           Effective corrected size =   2816\n"
                                          "BASE=\tscb.o big.o mid.o s2.o t.o \n"
                                          "# calculated text size for BASE\n"
                                          "#                                scb.o   3000\n"
                                          "#                                big.o  35660\n"
                                          "#                                mid.o   9000\n"
                                          "#                                 s2.o   1984\n"
                                          "#                                  t.o    700\n"
                                          "#                      File size sum =  50344\n"
                                          "#           Effective corrected size =  57344\n"
                                          "OV1=\ta2.o a3.o \n"
                                          "# calculated text size for OV1\n"
                                          "#                                 a2.o   3000\n"
                                          "#                                 a3.o   3000\n"
                                          "#                      File size sum =   6000\n"
                                          "#           Effective corrected size =   6016\n"
                                          "OV3=\tg.o h.o \n"
                                          "# calculated text size for OV3\n"
                                          "#                                  g.o   5000\n"
                                          "#                                  h.o   1200\n"
                                          "#                      File size sum =   6200\n"
                                          "#           Effective corrected size =   6208\n"
                                          "OV2=\ts1.o a1.o a4.o \n"
                                          "# calculated text size for OV2\n"
                                          "#                                 s1.o   1984\n"
                                          "#                                 a1.o   3000\n"
                                          "#                                 a4.o   2500\n"
                                          "#                      File size sum =   7484\n"
                                          "#           Effective corrected size =   7488\n"
                                          "KERNOBJ=${CONF} ${BASE}\n";

using Arguments = std::vector<std::string>;

/// A fresh folder of the test's own with the small kernel's Makefile and size listing in it.
struct TKernelFolder : TTemporaryFolder {
    // Both members are set after the base class is constructed, so the folder exists when `Write`
    // runs. They hold the paths of the files, not their texts, and go straight into the arguments
    // of a run.
    std::string Makefile = Write("Makefile", kMakefile);
    std::string Listing = Write("size.txt", kListing);
};

/// The path of the example file `name` of examples/.
std::string ExampleFile(std::string_view name) {
    // The slash is joined to the macro by the preprocessor's rule for adjacent literals, so
    // `OVLPACK_EXAMPLES_DIR` has to be defined as a quoted string.
    return std::string(OVLPACK_EXAMPLES_DIR "/").append(name);
}

/// The bytes of the example file `name`; empty when it cannot be read.
std::string ExampleBytes(std::string_view name) {
    // Binary mode keeps the line ends as they are in the file; a test that converts them itself
    // depends on that.
    std::ifstream file(ExampleFile(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// `text` with every `from` in it replaced by `to`.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so `to` may contain `from`: turning "\n" into
    // "\r\n" would otherwise find the same line feed again for ever. `from` must not be empty,
    // since an empty text is found at every position and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The six characters that `isspace` knows in the C locale, compared directly. That leaves bytes of
// UTF-8 or Latin-1 text alone even where `char` is signed, whereas `isspace` is undefined for
// negative values.
bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// The lines of `text` split at each '\n' (after the last one an empty line).
std::vector<std::string> Lines(std::string_view text) {
    // There is no empty result: an empty text gives one empty line, so callers may take `front()`
    // without a check.
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // For the last piece `end` is `npos`, and `substr` cuts the huge length down to what is
        // left of the text.
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

/// The last line of standard error, white space around it left off.
std::string LastLine(std::string_view errors) {
    // The trailing line break has to go first; with it in place, the search for the last '\n'
    // would find that one and the result would be empty.
    while (!errors.empty() && IsWhite(errors.back()))
        errors.remove_suffix(1);
    const std::size_t lineEnd = errors.rfind('\n');
    // A text of a single line has no '\n' left at this point and is taken whole.
    std::string_view last = lineEnd == std::string_view::npos ? errors : errors.substr(lineEnd + 1);
    while (!last.empty() && IsWhite(last.front()))
        last.remove_prefix(1);
    return std::string(last);
}

/// `line` with its white space trimmed at both ends and each run of it within as one blank.
std::string Simplified(std::string_view line) {
    // A blank is added only behind a character that is not one, so leading white space vanishes
    // and a run becomes one blank. At most one blank can then be left at the end, which is removed
    // after the loop. "OV1   2 \t6000 " gives "OV1 2 6000", so tests of table rows do not depend
    // on the column widths.
    std::string simple;
    for (const char c : line) {
        if (!IsWhite(c))
            simple += c;
        else if (!simple.empty() && simple.back() != ' ')
            simple += ' ';
    }
    if (!simple.empty() && simple.back() == ' ')
        simple.pop_back();
    return simple;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// Runs ovlpack-cli as a process of its own, in `folder` (the test's when empty), with `input`
/// on its standard input, and waits at most two minutes for it to end.
TProcessRun RunCliProcess(const Arguments& arguments, const std::string& input = {},
                          const std::string& folder = {}) {
    // `RunProcess` takes the folder before the input, the reverse of this function's own order.
    // Both are strings, so a mix-up would compile.
    return RunProcess(OVLPACK_CLI_PATH, arguments, folder, input);
}

/// Ends the test program with `what` when the test cannot set up a run.
[[noreturn]] void CannotRun(const std::string& what) {
    // The helpers that call this return values, and GoogleTest's `ASSERT_` macros work only in
    // functions that return nothing. Aborting stops the whole test program instead of letting a
    // test go on with a run that never took place.
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

/// A temporary file for a standard stream of a run in this process, removed with it.
struct TCapturedStream {
    // Null where the system gives no temporary file; `RunInProcess` checks that before it uses any
    // of the three streams.
    std::FILE* Stream = std::tmpfile();

    // Has to be asked for, because declaring the copy constructor, even as deleted, takes away the
    // implicit default one. Copying is ruled out since two objects would close the same stream.
    TCapturedStream() = default;
    TCapturedStream(const TCapturedStream&) = delete;
    TCapturedStream& operator=(const TCapturedStream&) = delete;
    ~TCapturedStream() {
        if (Stream != nullptr)
            std::fclose(Stream);
    }
    /// What was written to it.
    std::string Written() const {
        // The C library demands a repositioning between writing to a stream and reading from it;
        // `rewind` does that as well as going back to the start. The function can be const because
        // only the pointer belongs to the object, not the stream's position.
        std::string bytes;
        std::rewind(Stream);
        char buffer[65536];
        // `fread` returns 0 once nothing is left, which ends the loop; a short last block is
        // appended with its true length. NUL bytes survive, as the length comes from `got` and not
        // from the text.
        while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, Stream))
            bytes.append(buffer, got);
        return bytes;
    }
};

/// Runs the batch command in this process, as its main does, with buffers for the standard
/// streams: `input` on standard input, and `folder` (the test's when empty) the current
/// folder while it runs.
TProcessRun RunInProcess(const Arguments& arguments, const std::string& input = {},
                         const std::string& folder = {}) {
    // Const objects still give a stream that can be written: the constness covers the pointer, not
    // the FILE behind it. They close at the end of the function, after their contents have been
    // copied into the result.
    const TCapturedStream standardInput;
    const TCapturedStream standardOutput;
    const TCapturedStream standardError;
    if (standardInput.Stream == nullptr || standardOutput.Stream == nullptr ||
        standardError.Stream == nullptr)
        CannotRun("cannot open the streams of the run");
    // The input is written in full before the run and the position set back to the start, so that
    // the command reads it from its first byte and then meets the end of the file, as it would
    // with a redirected file.
    if (std::fwrite(input.data(), 1, input.size(), standardInput.Stream) != input.size() ||
        std::fseek(standardInput.Stream, 0, SEEK_SET) != 0)
        CannotRun("cannot write the standard input of the run");
    // The current folder belongs to the whole process, so it is remembered here and restored after
    // the run. Otherwise later tests would resolve their relative names in this test's folder.
    const std::filesystem::path testFolder = std::filesystem::current_path();
    std::error_code error;
    if (!folder.empty())
        std::filesystem::current_path(folder, error);
    // `error` stays clear where no folder was asked for, so the one check serves both cases.
    if (error)
        CannotRun("cannot enter " + folder + ": " + error.message());
    TProcessRun run;
    // Set by hand: there is no process to start, but the result has the same type as that of a
    // child process, so tests can switch between the two ways of running.
    run.Started = true;
    // The braces fill `TCliStreams` in the order of its members: input, output, errors.
    run.Status =
        RunCli(arguments, {standardInput.Stream, standardOutput.Stream, standardError.Stream});
    std::filesystem::current_path(testFolder);
    run.Output = standardOutput.Written();
    run.Errors = standardError.Written();
    return run;
}

// ---- A small reader of the JSON report, to take it apart as a script would.

/// A JSON value as the reports hold them: null, true or false, a whole number, a text, a list
/// or an object. An object's members are kept in the order of their names, so that two
/// objects with the same members compare equal.
struct TJson {
    // `Type` says which of the other members counts. The reader leaves the unused ones at their
    // defaults on the values it accepts, which the member-by-member comparison needs.
    enum class Kind { Null, Truth, Number, Text, List, Object };
    Kind Type = Kind::Null;
    /// The number, or 1 for true and 0 for false.
    std::int64_t Number = 0;
    std::string Text;
    std::vector<TJson> Items;
    std::vector<std::pair<std::string, TJson>> Members;

    // Compares every member, the vectors in order. Lists therefore differ when their items are in
    // another order; objects do not, because the reader sorts their members by name.
    bool operator==(const TJson& other) const = default;

    bool IsNull() const { return Type == Kind::Null; }
    bool Has(std::string_view name) const {
        return std::any_of(Members.begin(), Members.end(),
                           [&](const auto& member) { return member.first == name; });
    }
    /// The member `name`; null where there is none.
    const TJson& operator[](std::string_view name) const {
        // One shared null serves every miss, so lookups can be chained through a member that is
        // not there without a check at each step. The price is that an absent member and one
        // written as null look the same; a test for absence has to use `Has`.
        static const TJson kNull;
        for (const auto& [memberName, value] : Members)
            if (memberName == name)
                return value;
        return kNull;
    }
    /// The item `index` of a list; null where there is none.
    const TJson& operator[](std::size_t index) const {
        // A literal 0 as index picks this overload: turning an int into a `size_t` ranks above the
        // conversion of a null pointer to a `string_view`.
        static const TJson kNull;
        return index < Items.size() ? Items[index] : kNull;
    }
    // Takes out a member whose value changes from run to run, such as a time, so that the rest can
    // be compared in one go. The remaining members keep their sorted order.
    void Remove(std::string_view name) {
        std::erase_if(Members, [&](const auto& member) { return member.first == name; });
    }
};

/// `json` on one line, for a failed test's message.
void PrintTo(const TJson& json, std::ostream* out) {
    // GoogleTest finds this function by its name and the namespace of `TJson` and calls it when a
    // comparison fails. Texts are printed without escapes, so the output is meant for reading and
    // need not be JSON again.
    switch (json.Type) {
    case TJson::Kind::Null:
        *out << "null";
        break;
    case TJson::Kind::Truth:
        *out << (json.Number != 0 ? "true" : "false");
        break;
    case TJson::Kind::Number:
        *out << json.Number;
        break;
    case TJson::Kind::Text:
        *out << '"' << json.Text << '"';
        break;
    case TJson::Kind::List:
        *out << '[';
        for (std::size_t i = 0; i < json.Items.size(); ++i) {
            *out << (i > 0 ? ", " : "");
            PrintTo(json.Items[i], out);
        }
        *out << ']';
        break;
    case TJson::Kind::Object:
        *out << '{';
        for (std::size_t i = 0; i < json.Members.size(); ++i) {
            *out << (i > 0 ? ", " : "") << '"' << json.Members[i].first << "\": ";
            PrintTo(json.Members[i].second, out);
        }
        *out << '}';
        break;
    }
}

/// Reads the JSON that the reports are: one value with white space around it; numbers whole,
/// texts with JSON's escapes, "\uXXXX" taken as the UTF-8 of that one code unit.
class TJsonReader {
public:
    // Only a view is kept, so the text must outlive the reader. The values read are copies and may
    // outlive both.
    explicit TJsonReader(std::string_view text) : text_(text) {}

    /// The value that the whole text is; none where it is no such JSON.
    std::optional<TJson> Document() {
        TJson value;
        if (!Value(value, 0))
            return std::nullopt;
        SkipWhite();
        // Anything but white space behind the value refuses the whole text. This is what lets a
        // test show that standard error held nothing except the JSON object: one warning line
        // after it would give no value.
        if (at_ != text_.size())
            return std::nullopt;
        return value;
    }

private:
    /// Far more levels than a report has; deeper text is refused.
    static constexpr int kMaxDepth = 32;

    // JSON allows just these four characters between its tokens, fewer than `IsWhite` accepts.
    void SkipWhite() {
        while (at_ < text_.size() && std::string_view(" \t\n\r").find(text_[at_]) != npos)
            ++at_;
    }
    // Skips white space even when `part` does not follow, but moves past `part` only on a match.
    // Alternatives can therefore be tried one after another from the same place.
    bool Take(std::string_view part) {
        SkipWhite();
        // `at_` never passes the end of the text, so `substr` cannot throw; at the end it gives an
        // empty view, which matches no `part`.
        if (text_.substr(at_, part.size()) != part)
            return false;
        at_ += part.size();
        return true;
    }

    // Tries the kinds of value by the token they begin with. `value` must come in fresh: a null
    // sets nothing at all, and lists, members and texts are appended to what is there.
    bool Value(TJson& value, int depth) {
        // The whole text is at depth 0 and each list or object adds one. The limit keeps the
        // recursion, and with it the stack, bounded.
        if (depth > kMaxDepth)
            return false;
        if (Take("{")) {
            value.Type = TJson::Kind::Object;
            // The empty object is taken care of here, because the loop below insists on at least
            // one member.
            if (Take("}"))
                return true;
            do {
                std::string name;
                TJson member;
                // The tests run from left to right and each moves the position on: name, colon,
                // value. After a comma another name has to follow, so `{"a": 1,}` is refused. So
                // is a name that comes twice, which leaves the names unique.
                if (!Text(name) || !Take(":") || !Value(member, depth + 1) || value.Has(name))
                    return false;
                value.Members.emplace_back(std::move(name), std::move(member));
            } while (Take(","));
            // With unique names the sorting gives one possible order, so two objects with the same
            // members end up equal whatever order they were written in.
            std::sort(value.Members.begin(), value.Members.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            return Take("}");
        }
        if (Take("[")) {
            value.Type = TJson::Kind::List;
            if (Take("]"))
                return true;
            do {
                // `emplace_back` returns a reference to the new item, and the item is read in
                // place. Nested values fill their own vectors, so this one does not grow and move
                // the item while it is being read.
                if (!Value(value.Items.emplace_back(), depth + 1))
                    return false;
            } while (Take(","));
            return Take("]");
        }
        if (Take("null"))
            return true;
        if (Take("true") || Take("false")) {
            value.Type = TJson::Kind::Truth;
            // The position is just behind the word, so its last two letters decide: "ue" of true
            // gives 1, "se" of false gives 0.
            value.Number = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u' ? 1 : 0;
            return true;
        }
        value.Type = TJson::Kind::Text;
        if (Text(value.Text))
            return true;
        value.Type = TJson::Kind::Number;
        // Reads from the current position, which the failed attempts before have already moved
        // past white space. It stops at the first character that is no digit: of "5.5" it takes
        // the 5, and the ".5" left over makes the caller refuse the text.
        const auto [end, error] =
            std::from_chars(text_.data() + at_, text_.data() + text_.size(), value.Number);
        const std::size_t length = std::size_t(end - (text_.data() + at_));
        at_ += length;
        // A number outside the range of 64 bits sets the error and is refused, not cut down to
        // fit. With no digits at all the end pointer stays where it began, so the length is 0.
        return error == std::errc() && length > 0;
    }

    // Appends the decoded text to `text`. White space may stand before the opening quote, as
    // `Take` skips it; from there on each character counts.
    bool Text(std::string& text) {
        if (!Take("\""))
            return false;
        // Pairs of the character after a backslash and the one it stands for. Escapes are at even
        // places and their meanings right behind them: 'n' is at 10 and the line feed at 11.
        constexpr std::string_view kEscapes = "\"\"\\\\//b\bf\fn\nr\rt\t";
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"')
                return true;
            // Control characters must be written as escapes in JSON. The cast matters: where
            // `char` is signed, the bytes of UTF-8 above 0x7F are negative and would count as
            // below 0x20. A backslash as the very last byte is refused too, for there is no
            // character after it to read.
            if (static_cast<unsigned char>(c) < 0x20 || (c == '\\' && at_ == text_.size()))
                return false;
            if (c != '\\') {
                text += c;
                continue;
            }
            const char escape = text_[at_++];
            const std::size_t known = kEscapes.find(escape);
            // `find` gives the first place, so for '"', '\\' and '/', which stand for themselves,
            // it is the even one. An odd place means that a raw control character followed the
            // backslash, which is no escape.
            if (escape != 'u' && (known == npos || known % 2 != 0))
                return false;
            if (escape != 'u') {
                text += kEscapes[known + 1];
                continue;
            }
            unsigned code = 0;
            const char* digits = text_.data() + at_;
            if (text_.size() - at_ < 4 ||
                std::from_chars(digits, digits + 4, code, 16).ptr != digits + 4)
                return false;
            at_ += 4;
            // Codes below 0x80 are a single byte in UTF-8, the same as in ASCII.
            if (code < 0x80) {
                text += char(code);
            } else if (code < 0x800) {
                // Two bytes, the upper five bits and the lower six. U+00FC: 0xFC >> 6 is 3 and
                // gives 0xC3; 0xFC & 0x3F is 0x3C and gives 0xBC.
                text += {char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F))};
            } else {
                // Three bytes with four, six and six bits; U+20AC becomes E2 82 AC. Four bytes are
                // not needed, as four hexadecimal digits reach no further than 0xFFFF.
                text += {char(0xE0 | (code >> 12)), char(0x80 | ((code >> 6) & 0x3F)),
                         char(0x80 | (code & 0x3F))};
            }
        }
        // The text ended before its closing quote.
        return false;
    }

    static constexpr std::size_t npos = std::string_view::npos;
    std::string_view text_;
    // The offset of the next byte to be read; equal to the size of the text once everything is
    // read.
    std::size_t at_ = 0;
};

std::optional<TJson> ReadJson(std::string_view text) {
    // The reader is gone after this line, but the value owns its strings, so the result does not
    // refer to `text`.
    return TJsonReader(text).Document();
}

/// The JSON value that a test writes out; the test program ends where it is no JSON.
TJson Json(std::string_view text) {
    std::optional<TJson> value = ReadJson(text);
    // A slip in a test's own literal must not turn into a null value, which would compare equal to
    // any member that is missing.
    if (!value)
        CannotRun("the test's own JSON is no JSON: " + std::string(text));
    return *value;
}

// ---- The cases.

TEST(OvlpackCliTest, writesNewMakefile) {
    const TKernelFolder dir;
    // Runs the built program, so its `main` is covered as well as `RunCli`. The enlargement is
    // passed explicitly here and left out in the second run; both must give the same bytes.
    const TProcessRun run = RunCliProcess({"--enlargement", "4200", dir.Makefile, dir.Listing});
    EXPECT_EQ(run.Errors, "");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, kNewMakefile);

    // The default enlargement is 4200.
    EXPECT_EQ(RunCliProcess({dir.Makefile, dir.Listing}).Output, kNewMakefile);
}

TEST(OvlpackCliTest, readsEveryKindOfLineEnd) {
    // `LineEnd` replaces each line feed of both inputs; `FinalLineEnd` tells whether the last line
    // keeps its own. The expected output is the same in each row: the new Makefile has plain line
    // feeds whatever came in.
    struct Row {
        const char* Name;
        std::string_view LineEnd;
        bool FinalLineEnd;
    };
    const std::vector<Row> rows = {
        {"CR LF", "\r\n", true},
        {"lone CR", "\r", true},
        {"no line end after the last line", "\n", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TKernelFolder dir;
        auto convert = [&](std::string_view text) {
            std::string converted = Replaced(std::string(text), "\n", row.LineEnd);
            // Cuts by the length of the line end in use, so that a two-byte CR LF would go as a
            // whole.
            if (!row.FinalLineEnd)
                converted.resize(converted.size() - row.LineEnd.size());
            return converted;
        };
        const TProcessRun run =
            RunInProcess({dir.Write("m", convert(kMakefile)), dir.Write("s", convert(kListing))});
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Output, kNewMakefile);
    }
}

TEST(OvlpackCliTest, skipsTheByteOrderMark) {
    const TKernelFolder dir;
    // An editor's byte order mark leads the text; a second one is a character of the first line.
    const std::string mark = "\xef\xbb\xbf";
    TProcessRun run = RunInProcess({dir.Write("m", mark + std::string(kMakefile)),
                                    dir.Write("s", mark + std::string(kListing))});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, kNewMakefile);
    // Only the first mark is dropped. The second becomes part of the name before "H=", and the
    // Makefile still has to pack, as that line belongs to no group.
    run = RunInProcess({dir.Write("m", mark + mark + std::string(kMakefile)), dir.Listing});
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(run.Output.starts_with("\xef\xbb\xbfH=")) << run.Output;
}

TEST(OvlpackCliTest, readsStandardInput) {
    struct Row {
        const char* Name;
        bool MakefileFromInput;
    };
    // One input at a time: with "-" for both, the command line is refused as a usage error
    // (showsUsageOnBadCommandLine).
    const std::vector<Row> rows = {{"Makefile", true}, {"size listing", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TKernelFolder dir;
        const TProcessRun run = row.MakefileFromInput
                                    ? RunCliProcess({"-", dir.Listing}, std::string(kMakefile))
                                    : RunCliProcess({dir.Makefile, "-"}, std::string(kListing));
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Output, kNewMakefile);
    }
}

TEST(OvlpackCliTest, pastePrependsTheShellCommand) {
    const TKernelFolder dir;
    const TProcessRun run = RunInProcess({"--paste", dir.Makefile, dir.Listing});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, "cat >Makefile\n" + std::string(kNewMakefile));
    // The checked forms hand a script to a shell of their own, every line of what it writes
    // behind a "##".
    for (const char* form : {"--paste=checked", "--paste=changes"}) {
        // Only the opening of the script and one quoted line are compared, as the two forms differ
        // in what follows.
        const TProcessRun checked = RunInProcess({form, dir.Makefile, dir.Listing});
        EXPECT_EQ(checked.Status, 0) << form;
        EXPECT_TRUE(checked.Output.starts_with("sh <<\\)\\)\ncase x in x) ( ##/<<\\)\\)\n"))
            << form;
        EXPECT_TRUE(Contains(checked.Output, "\n##BASE=\t")) << form;
    }
}

TEST(OvlpackCliTest, reportShowsGroupsAndMoves) {
    const TKernelFolder dir;
    const TProcessRun run = RunInProcess({"--report", dir.Makefile, dir.Listing});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, kNewMakefile);
    const std::vector<std::string> lines = Lines(run.Errors);
    // Finds the table row of a group or file by its first word. The blank behind the name keeps
    // "OV1" from matching a longer name, and the text "<no row>" lets a test ask for a row to be
    // missing without a special case.
    auto row = [&](const std::string& first) -> std::string {
        for (const std::string& line : lines)
            if (line.starts_with(first + ' '))
                return Simplified(line);
        return "<no row>";
    };
    // In order: the number of files, their sum, the size before and after, the limit and what is
    // free. The size before is 52328 + 7000 = 59328, the size after 50344 + 7000 = 57344, where
    // 7000 is CONF's 2800 plus the enlargement of 4200.
    EXPECT_EQ(row("BASE"), "BASE 5 50344 59328 57344 57344 0 free");
    // CONF has no limit of its own, as its size counts towards BASE; both columns show a dash.
    EXPECT_EQ(row("CONF"), "CONF 1 2800 2816 2816 - -");
    // From 11500 bytes, rounded to 11520, down to 6016, which leaves 8192 - 6016 = 2176 free.
    EXPECT_EQ(row("OV1"), "OV1 2 6000 11520 6016 8192 2176 free");
    // A group made by the packing has a size of 0 before.
    EXPECT_EQ(row("OV2"), "OV2 3 7484 0 7488 8192 704 free");
    EXPECT_EQ(row("s1.o"), "s1.o 1984 BASE OV2");
    EXPECT_EQ(row("a1.o"), "a1.o 3000 OV1 OV2");
    EXPECT_EQ(row("a4.o"), "a4.o 2500 OV1 OV2");
    // A file that stays where it was has no row among the moved ones.
    EXPECT_EQ(row("t.o"), "<no row>");
}

TEST(OvlpackCliTest, failsWithTheMessage) {
    struct Row {
        const char* Name;
        Arguments Options;
        std::string Makefile;
        std::string Listing;
        std::string LastError;
    };
    const std::string makefile(kMakefile);
    const std::string listing(kListing);
    // The enlargement of 40000 cannot work: with CONF's 2800 bytes and big.o's 35660 it makes
    // 78460, far above 57344, and big.o is too large for an overlay of 8192 bytes. The row "4200 "
    // shows that a number is not trimmed before it is read.
    const std::vector<Row> rows = {
        {"size that is no number",
         {},
         makefile,
         listing + "12a 0 0 0 0 t.o\n",
         "ovlpack-cli: error: line 15 of the size listing has \"12a\" where the text size of t.o "
         "was expected, a whole number"},
        {"empty enlargement",
         {"--enlargement="},
         makefile,
         listing,
         "ovlpack-cli: error: '''' ist kein g\xc3\xbcltiger Integer-Wert"},
        {"enlargement with a blank after it",
         {"-e", "4200 "},
         makefile,
         listing,
         "ovlpack-cli: error: ''4200 '' ist kein g\xc3\xbcltiger Integer-Wert"},
        // The message is shown as the engine raises it: no full stop is added.
        {"group that cannot be emptied",
         {"--enlargement=40000"},
         makefile,
         listing,
         "ovlpack-cli: error: Can remove no more object files from overlay \"BASE\"?!"},
        {"Makefile without scb.o",
         {},
         "CONF=\tconf.o\nBASE=\tbig.o\n",
         listing,
         "ovlpack-cli: error: Object file \"scb.o\" not found"},
        {"Makefile with a group the kernel does not know",
         {},
         "CONF=\tconf.o\nLIBS=\t-lkern\n",
         listing,
         "ovlpack-cli: error: \"LIBS\" is not a valid overlay name!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TKernelFolder dir;
        Arguments arguments = row.Options;
        arguments.push_back(dir.Write("m", row.Makefile));
        arguments.push_back(dir.Write("l", row.Listing));
        const TProcessRun run = RunInProcess(arguments);
        EXPECT_EQ(run.Status, 1);
        // A failure leaves standard output empty, so a redirected output cannot be taken for a
        // Makefile.
        EXPECT_EQ(run.Output, "");
        // Only the last line is compared, since a line with the place or a hint may stand before
        // the error; saysWhereInTheInputAnErrorIs checks these.
        EXPECT_EQ(LastLine(run.Errors), row.LastError);
    }
}

TEST(OvlpackCliTest, showsUsageOnBadCommandLine) {
    const TKernelFolder dir;
    // An unknown option, no operands at all, and two operands that both ask for standard input,
    // which can be read only once.
    for (const Arguments& arguments :
         {Arguments{"--frobnicate", dir.Makefile, dir.Listing}, Arguments{}, Arguments{"-", "-"}}) {
        const TProcessRun run = RunCliProcess(arguments);
        // Status 2 sets a wrong command line apart from the 1 of a run that failed, so a script
        // can tell them from each other.
        EXPECT_EQ(run.Status, 2) << arguments.size() << " arguments";
        EXPECT_EQ(run.Output, "");
        EXPECT_TRUE(Contains(run.Errors, "Usage: ovlpack-cli [options] MAKEFILE SIZE_LISTING"))
            << run.Errors;
    }
}

TEST(OvlpackCliTest, showsHelpAndVersion) {
    TProcessRun run = RunCliProcess({"--version"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, "ovlpack-cli " OVLPACK_VERSION "\n");
    run = RunCliProcess({"-h"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(run.Output.starts_with("Usage: ovlpack-cli [options] MAKEFILE SIZE_LISTING\n"))
        << run.Output;
}

TEST(OvlpackCliTest, writesOutputFileWhole) {
    const TKernelFolder dir;
    const std::string output = dir.Write("Makefile.new", "old content\n");
    const TProcessRun run = RunCliProcess({"-o", output, dir.Makefile, dir.Listing});
    EXPECT_EQ(run.Status, 0);
    // With an output file named, the Makefile goes there alone and is not written to standard
    // output too.
    EXPECT_EQ(run.Output, "");
    EXPECT_EQ(dir.Read("Makefile.new"), kNewMakefile);
}

TEST(OvlpackCliTest, leavesOutputFileAloneOnError) {
    const TKernelFolder dir;
    const std::string existing = dir.Write("Makefile.new", "old content\n");
    const std::string absent = dir.FilePath("absent");
    // The appended row gives h.o a size that is no number. Inputs are read before the output is
    // touched, so this failure must come before any write.
    const std::string bad = dir.Write("bad.txt", std::string(kListing) + "x 0 0 0 0 h.o\n");

    TProcessRun run = RunCliProcess({"--output=" + existing, dir.Makefile, bad});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(dir.Read("Makefile.new"), "old content\n");

    run = RunCliProcess({"-o", absent, dir.Makefile, bad});
    EXPECT_EQ(run.Status, 1);
    // Not even an empty file may appear under the output's name when the run fails.
    EXPECT_FALSE(dir.Holds("absent"));

    // Input that cannot be read, or is no UTF-8 text, names the file.
    const std::string missing = dir.FilePath("missing.txt");
    run = RunCliProcess({"-o", existing, dir.Makefile, missing});
    EXPECT_EQ(run.Status, 1);
    // Only the start is compared, because the reason behind the colon is the system's own wording.
    EXPECT_TRUE(
        LastLine(run.Errors).starts_with("ovlpack-cli: error: cannot read \"" + missing + "\": "))
        << run.Errors;
    EXPECT_EQ(dir.Read("Makefile.new"), "old content\n");

    // 0xE4 announces a sequence of three bytes, but a line feed follows. In Latin-1 it would be a
    // letter, so this is what a file saved in the wrong encoding looks like.
    const std::string latin1 = dir.Write("latin1.txt", "text data bss\n\xe4\n");
    run = RunCliProcess({dir.Makefile, latin1});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(LastLine(run.Errors),
              "ovlpack-cli: error: \"" + latin1 + "\" is not valid UTF-8 text");
    // A sequence cut short at the very end is no UTF-8 either: its bytes are not dropped.
    const std::string cut = dir.Write("cut.txt", std::string(kListing) + "\xc3");
    run = RunCliProcess({dir.Makefile, cut});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(LastLine(run.Errors), "ovlpack-cli: error: \"" + cut + "\" is not valid UTF-8 text");
    EXPECT_EQ(run.Output, "");

    // An output folder that does not exist.
    const std::string nowhere = dir.FilePath("no/such/folder/Makefile");
    run = RunCliProcess({"-o", nowhere, dir.Makefile, dir.Listing});
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(
        LastLine(run.Errors).starts_with("ovlpack-cli: error: cannot write \"" + nowhere + "\": "))
        << run.Errors;
    EXPECT_FALSE(dir.Holds("no/such/folder/Makefile"));
}

TEST(OvlpackCliTest, packsTheBundledExample) {
    const TProcessRun run =
        RunInProcess({"--report", ExampleFile("Makefile"), ExampleFile("size.txt")});
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(Contains(run.Errors, "Moved object files:")) << run.Errors;
    // In the table above the overlays and BASE end in the bytes that are free; no row may end in "
    // over" here.
    EXPECT_FALSE(Contains(run.Errors, " over\n")) << run.Errors;
    EXPECT_TRUE(Contains(run.Output, "KERNOBJ="));
}

TEST(OvlpackCliTest, jsonReportForScripts) {
    const TKernelFolder dir;
    // OV4 takes what leaves OV1, so OV2 stays undefined between used overlays; the listing
    // does not know x.o, and BASE is small.
    const std::string makefile =
        Replaced(std::string(kMakefile), "KERNOBJ=", "OV4=\tx.o\nKERNOBJ=");
    // The negative enlargement makes BASE 52328 + 2800 - 10000 = 45128 bytes. Nothing has to leave
    // it, and it falls below the 49152 that the kernel demands, which brings up the first of the
    // expected warnings.
    const TProcessRun run = RunInProcess(
        {"--report-json", "--enlargement=-10000", dir.Write("m", makefile), dir.Listing});
    EXPECT_EQ(run.Status, 0);
    const std::optional<TJson> report = ReadJson(run.Errors);
    ASSERT_TRUE(report) << run.Errors;

    const TJson& groups = (*report)["groups"];
    // CONF, BASE, OV1, OV3 and OV4, in the order of the Makefile, so that OV4 has the index 4. The
    // undefined OV2 is no group and appears only as a warning.
    EXPECT_EQ(groups.Items.size(), 5U);
    const TJson& conf = groups[0];
    EXPECT_EQ(conf["name"], Json(R"("CONF")"));
    EXPECT_TRUE(conf["limit"].IsNull());
    EXPECT_EQ(conf["objects"], Json(R"([{"name": "conf.o", "size": 2800}])"));
    const TJson& ov4 = groups[4];
    EXPECT_EQ(ov4["name"], Json(R"("OV4")"));
    // a1.o and a4.o make 3000 + 2500 = 5500, rounded up to 5504. x.o, which the listing does not
    // size, adds nothing.
    EXPECT_EQ(ov4["sum"], Json("5500"));
    EXPECT_EQ(ov4["effective"], Json("5504"));
    EXPECT_EQ(ov4["limit"], Json("8192"));

    EXPECT_EQ((*report)["moves"], Json(R"([
        {"object": "a1.o", "size": 3000, "from": "OV1", "to": "OV4"},
        {"object": "a4.o", "size": 2500, "from": "OV1", "to": "OV4"}])"));
    std::vector<std::string> kinds;
    for (const TJson& warning : (*report)["warnings"].Items)
        kinds.push_back(warning["kind"].Text);
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"base-below-minimum", "empty-overlay", "unsized-object"}));
}

TEST(OvlpackCliTest, handlesHostileInput) {
    struct Row {
        const char* Name;
        std::string Makefile;
        std::string Listing;
        std::string Enlargement;
        int Status;
        std::string Expected; // in the output on success, else the last error
    };
    const std::string makefile(kMakefile);
    const std::string listing(kListing);
    const std::string million(1'000'000, 'm');
    // Built by count, because a literal "\0" turned into a string would end at the NUL and be
    // empty.
    const std::string nul(1, '\0');
    // Twenty groups with one file each, more than the fifteen overlays that the kernel has. The
    // names matter to the last of these rows: a file that must leave its group then finds no name
    // for a new one.
    std::string twenty = "CONF=\tscb.o\n";
    for (int n = 1; n <= 20; ++n)
        twenty += "OV" + std::to_string(n) + "=\tf" + std::to_string(n) + ".o\n";
    // Some literals are split in the middle, as in "b\x01" followed by "c": a hexadecimal escape
    // takes as many digits as follow, and 'c' is one. The sum of two files of 2147483647 bytes is
    // 4294967294, which no 32-bit integer with a sign can hold.
    const std::vector<Row> rows = {
        {"million-character lines everywhere",
         "# " + million + "\n" + makefile + "OV9=\t" + million + ".o\n",
         listing + million + "\n5\t0\t0\t5\t5\t" + million + ".o\n", "4200", 0,
         "# " + million + "\n"},
        // A command line argument may not be much longer (the system's limit is 128 KiB).
        {"long enlargement", makefile, listing, std::string(100'000, '9'), 1,
         "ovlpack-cli: error: ''" + std::string(100'000, '9') +
             "'' ist kein g\xc3\xbcltiger Integer-Wert"},
        {"NUL and control characters pass through",
         "# a" + nul +
             "b\x01"
             "c\x7f\nCONF=\tscb.o x\x02" +
             nul + ".o\n",
         "", "4200", 0,
         "# a" + nul +
             "b\x01"
             "c\x7f\nCONF=\tscb.o x\x02" +
             nul + ".o \n"},
        {"text sizes at the 32-bit limits", "CONF=\tscb.o neg.o\nOV1=\tbig.o\n",
         "text data bss\n-2147483648 0 0 0 0 neg.o\n2147483647 0 0 0 0 big.o\n", "0", 1,
         "ovlpack-cli: error: Can remove no more object files from overlay \"OV1\"?!"},
        {"sums beyond 32 bits are written whole", "CONF=\tscb.o a.o b.o\n",
         "text data bss\n2147483647 0 0 0 0 a.o\n2147483647 0 0 0 0 b.o\n", "0", 0,
         "#                      File size sum = 4294967294\n"},
        {"largest enlargement", makefile, listing, "2147483647", 1,
         "ovlpack-cli: error: Can remove no more object files from overlay \"BASE\"?!"},
        {"smallest enlargement", makefile, listing, "-2147483648", 0,
         "#           Effective corrected size = -2147428416\n"},
        {"more than fifteen overlay groups", twenty, "text data bss\n8000 0 0 0 0 f20.o\n", "4200",
         0, "OV20=\tf20.o \n"},
        {"twenty groups and no name left", twenty,
         "text data bss\n8000 0 0 0 0 f20.o\n9000 0 0 0 0 f3.o\n", "4200", 1,
         "ovlpack-cli: error: Could not create new overlay name"},
        {"empty files", "", "", "4200", 1, "ovlpack-cli: error: Object file \"scb.o\" not found"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TKernelFolder dir;
        const TProcessRun run =
            RunInProcess({"--enlargement=" + row.Enlargement, "-o", dir.FilePath("out"),
                          dir.Write("m", row.Makefile), dir.Write("l", row.Listing)});
        EXPECT_EQ(run.Status, row.Status);
        if (row.Status == 0) {
            // Tested as a truth value and not with a comparison macro, so that a failure does not
            // print texts of up to a million characters.
            EXPECT_TRUE(Contains(dir.Read("out"), row.Expected));
        } else {
            EXPECT_TRUE(LastLine(run.Errors) == row.Expected);
            // The output file did not exist before the run, so a failure must not have created it.
            EXPECT_FALSE(dir.Holds("out"));
        }
    }
}

TEST(OvlpackCliTest, readsListingOfAMillionLines) {
    const TKernelFolder dir;
    std::string listing(kListing);
    // A row takes at most 24 bytes, so a million of them stay within the reserved 30 MB and below
    // the 64 MiB at which input is refused (refusesEndlessInput).
    listing.reserve(listing.size() + 30'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        listing += "1\t0\t0\t1\t1\tother" + std::to_string(i) + ".o\n";
    listing += "1\t0\t0\t1\t1\tt.o\n"; // the last word on t.o counts
    // The listing goes through standard input of a real process, which has to read it while it is
    // still being sent.
    const TProcessRun run = RunCliProcess({dir.Makefile, "-"}, listing);
    EXPECT_EQ(run.Status, 0);
    // The size is the 1 of the row appended last and not the 700 of the first table, and the
    // million rows of other files are passed over.
    EXPECT_TRUE(Contains(run.Output, "#                                  t.o      1\n"));
}

#ifndef _WIN32

/// Runs `script` with sh, "$0" being ovlpack-cli, in `folder`.
TProcessRun RunShell(const std::string& script, const std::string& folder) {
    // With `sh -c`, the first argument after the script becomes "$0". The path of the program thus
    // reaches the script without being quoted into its text.
    return RunProcess("sh", {"-c", script, OVLPACK_CLI_PATH}, folder);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer by a macro, Clang by `__has_feature`. That test has a line of its
// own, since a compiler without `__has_feature` could not parse the call in the same condition as
// the check for it.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(OvlpackCliTest, outOfMemoryIsAnError) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves";
    const TKernelFolder dir;
    // A stale nm listing of about 30 MB, a file per line: reading it needs more than the
    // 120 MB of address space that the run may have.
    std::string listing(kListing);
    // Stops by size and not by count, at 30 MB: enough to exhaust the address space, yet below the
    // 64 MiB limit, which would give another message.
    for (int i = 0; listing.size() < 30'000'000; ++i)
        listing += "stale" + std::to_string(i) + ".o:000000 T _f" + std::to_string(i) + '\n';
    dir.Write("m", kMakefile);
    dir.Write("big", listing);
    // `ulimit -v` counts in KiB. `exec` puts the program in the place of the shell, so the status
    // seen by the test is the program's own.
    const TProcessRun run = RunShell("ulimit -v 120000; exec \"$0\" m big", dir.Path());
    // Status 1 with a message, where an exception that nobody catches would have ended the process
    // by a signal.
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(LastLine(run.Errors), "ovlpack-cli: error: out of memory");
}

TEST(OvlpackCliTest, refusesUnwritableFolder) {
    const TKernelFolder dir;
    const std::string folder = dir.FilePath("locked");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    // Reading and entering are allowed, writing is not, so no file can be created in the folder.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    // The probe really tries to create a file. Permission bits alone do not tell, because root is
    // allowed to write in spite of them.
    if (std::ofstream(folder + "/probe"))
        GTEST_SKIP() << "this user may write into any folder";
    const std::string output = folder + "/Makefile";
    const TProcessRun run = RunCliProcess({"-o", output, dir.Makefile, dir.Listing});
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(LastLine(run.Errors).starts_with("ovlpack-cli: error: cannot write \"" + output))
        << run.Errors;
    EXPECT_FALSE(dir.Holds("locked/Makefile"));
}

TEST(OvlpackCliTest, failedWriteLeavesOldFileWhole) {
    struct Row {
        const char* Name;
        std::string SignalSetting;
    };
    // Past the file-size limit the system sends SIGXFSZ, which ends a process by default; when it
    // is ignored, the write fails with EFBIG instead. Both rows expect the message, so the program
    // must not die of the signal in the second.
    const std::vector<Row> rows = {
        {"file-size signal ignored", "trap '' XFSZ;"},
        {"file-size signal at its default", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TKernelFolder dir;
        // The example's result is about 9 KB: smaller than any buffer of the I/O libraries.
        dir.Write("f", "old\n");
        // Shells count `ulimit -f` in blocks of 512 or 1024 bytes, so 4 blocks are 4096 bytes at
        // most, well below the result. The trap is set before `exec`, because an ignored signal
        // stays ignored in the program that is started.
        const TProcessRun run =
            RunShell(row.SignalSetting + " ulimit -f 4; exec \"$0\" -o f " +
                         ExampleFile("Makefile") + ' ' + ExampleFile("size.txt"),
                     dir.Path());
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(LastLine(run.Errors),
                  std::string("ovlpack-cli: error: cannot write \"f\": ") + std::strerror(EFBIG));
        EXPECT_EQ(dir.Read("f"), "old\n");
        // The folder holds what it held before: no half-written temporary file is left beside the
        // old one.
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Makefile", "f", "size.txt"}));
    }
}

TEST(OvlpackCliTest, writesIntoSpecialFilesAndKeepsModes) {
    const TKernelFolder dir;
    // A FIFO gets the Makefile and stays a FIFO.
    const std::string fifo = dir.FilePath("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Without blocking, the open for reading returns at once though nobody writes yet. It must
    // come before the run, because a writer's open of a FIFO waits until there is a reader.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    TProcessRun run = RunCliProcess({"-o", fifo, dir.Makefile, dir.Listing});
    // One byte more than expected, so that surplus output would show as a difference. The text is
    // below 2 KB and fits into the pipe's buffer, so the run can end before anything is read here.
    std::string received(kNewMakefile.size() + 1, '\0');
    const ssize_t got = ::read(reader, received.data(), received.size());
    ::close(reader);
    EXPECT_EQ(run.Status, 0);
    // `read` returns -1 on failure; taken as 0, that compares as an empty text and the test fails
    // cleanly.
    EXPECT_EQ(received.substr(0, std::size_t(std::max<ssize_t>(got, 0))), kNewMakefile);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    // A device stays a device.
    run = RunCliProcess({"--output=/dev/null", dir.Makefile, dir.Listing});
    // Success alone would not show that /dev/null was written into and not replaced, so its type
    // is looked up next.
    EXPECT_EQ(run.Status, 0);
    struct stat status {};
    EXPECT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));

    // A replaced file keeps its permission bits; only root may replace a read-only file.
    for (const mode_t mode : {mode_t(0444), mode_t(0755), mode_t(04755)}) {
        // 0200 is the owner's right to write. An ordinary user is refused such a file
        // (refusesWriteProtectedOutput), so mode 0444 is tried only as root.
        if ((mode & 0200) == 0 && ::geteuid() != 0)
            continue;
        const std::string output = dir.Write("Makefile.new", "old\n");
        ASSERT_EQ(::chmod(output.c_str(), mode), 0);
        run = RunCliProcess({"-o", output, dir.Makefile, dir.Listing});
        EXPECT_EQ(run.Status, 0) << "mode " << std::oct << mode;
        EXPECT_EQ(dir.Read("Makefile.new"), kNewMakefile) << "mode " << std::oct << mode;
        EXPECT_EQ(::stat(output.c_str(), &status), 0);
        // The mask leaves out the file's type and keeps the permissions with the set-user-ID bit,
        // so 04755 has to come back with its leading 4.
        EXPECT_EQ(status.st_mode & 07777, mode);
        ::chmod(output.c_str(), 0600);
        std::filesystem::remove(output);
    }

    // "-" is standard output.
    run = RunCliProcess({"-o", "-", dir.Makefile, dir.Listing});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, kNewMakefile);
    // The command ran in the test's own folder, and there a file by the name "-" would have
    // appeared had it been taken as a path.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "-"));
}

TEST(OvlpackCliTest, usesFileNamesByteForByte) {
    const TKernelFolder dir;
    // Latin-1 names, which are no UTF-8, both read and written; the message shows the bytes.
    dir.Write("m", kMakefile);
    dir.Write("l", kListing);
    // `printf` makes the byte 0xE9 from the octal 351, so the raw name reaches the command line
    // from the shell. The steps are joined by "&&": the first run must succeed and `cat` must find
    // its output before the last run, which is meant to fail, gives the script its status.
    const TProcessRun run = RunShell("cp m \"$(printf 'lat\\351.mk')\" && "
                                     "\"$0\" -o \"$(printf 'out\\351')\" "
                                     "\"$(printf 'lat\\351.mk')\" l && cat \"$(printf "
                                     "'out\\351')\" && \"$0\" \"$(printf 'no\\351')\" l",
                                     dir.Path());
    // This is what `cat` printed from the file with the Latin-1 name; the run itself wrote only
    // into that file.
    EXPECT_EQ(run.Output, kNewMakefile);
    EXPECT_EQ(LastLine(run.Errors),
              std::string("ovlpack-cli: error: cannot read \"no\xe9\": ") + std::strerror(ENOENT));
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(dir.Holds("lat\xe9.mk"));
    EXPECT_TRUE(dir.Holds("out\xe9"));
}

#endif // _WIN32

TEST(OvlpackCliTest, packsACaptureAsItsPartsApart) {
    const TProcessRun apart = RunInProcess({ExampleFile("Makefile"), ExampleFile("size-nm.txt")});
    EXPECT_EQ(apart.Status, 0);
    const TProcessRun capture = RunInProcess({ExampleFile("capture.txt")});
    EXPECT_EQ(capture.Status, 0);
    EXPECT_EQ(capture.Output, apart.Output);
    EXPECT_EQ(capture.Errors, "");
    // The same text from standard input, copied with CR LF line ends.
    const std::string text = ExampleBytes("capture.txt");
    // `ExampleBytes` gives an empty text for a file that it cannot read, and the run below would
    // then fail for a misleading reason.
    ASSERT_FALSE(text.empty());
    const TProcessRun fromInput = RunInProcess({"-"}, Replaced(text, "\n", "\r\n"));
    EXPECT_EQ(fromInput.Status, 0);
    EXPECT_EQ(fromInput.Output, apart.Output);
}

TEST(OvlpackCliTest, saysWhereInACaptureAnErrorIs) {
    struct Row {
        const char* Name;
        std::string Capture;
        std::string Errors; // every line after "ovlpack-cli: "
    };
    const std::string makefile(kMakefile);
    const std::string listing(kListing);
    const std::string prompt = "# cat Makefile; size *.o\n";
    // The lines of the capture: the prompt is line 1, the Makefile begins at line 2.
    const std::vector<Row> rows = {
        {"a Makefile line, counted in the capture",
         prompt + "# kernel\nCONF=\tconf.o\nLIBS=\t-lkern\n" + listing,
         "c:4: LIBS=\t-lkern\nerror: \"LIBS\" is not a valid overlay name!\n"},
        {"a listing line, counted in the capture",
         prompt + makefile + listing + "12a\t0\t0\t0\t0\tt.o\n",
         "c:23: 12a\t0\t0\t0\t0\tt.o\nerror: line 23 of the size listing has \"12a\" where the "
         "text size of t.o was expected, a whole number\n"},
        {"no listing after the Makefile", prompt + makefile,
         "error: \"c\" holds no size listing after the Makefile: no line \"text data bss dec "
         "hex\" and no nm line follows its groups\n"},
        {"no Makefile", listing,
         "error: \"c\" holds no kernel Makefile: no line has \"CONF=\" (give MAKEFILE and "
         "SIZE_LISTING, or the output of cat Makefile; size *.o unix)\n"},
    };
    const std::string program = "ovlpack-cli: ";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TKernelFolder dir;
        dir.Write("c", row.Capture);
        const TProcessRun run = RunInProcess({"c"}, {}, dir.Path());
        EXPECT_EQ(run.Status, 1);
        std::string expected = program;
        // Puts the program's name before each line of the expected text. The final line break gets
        // one as well, with nothing behind it, and the next statement cuts that off again.
        expected += Replaced(row.Errors, "\n", "\n" + program);
        expected.resize(expected.size() - program.size());
        EXPECT_EQ(run.Errors, expected);
    }
}

TEST(OvlpackCliTest, saysWhereInTheInputAnErrorIs) {
    struct Row {
        const char* Name;
        Arguments Options;
        std::string Makefile;
        std::string Listing;
        std::string Place; // after "ovlpack-cli: "; "m" and "l" are the files
        std::string Error; // after "ovlpack-cli: error: "
    };
    const std::string makefile(kMakefile);
    const std::string listing(kListing);
    const std::string invalid = "'' ist kein g\xc3\xbcltiger Integer-Wert";
    // Far longer than the 80 characters of a line that are shown with the place; the error message
    // itself still carries the name in full.
    const std::string longName(200, 'x');
    const std::vector<Row> rows = {
        {"size listing line",
         {},
         makefile,
         listing + "12a\t0\t0\t0\t0\tt.o\n",
         "l:15: 12a\t0\t0\t0\t0\tt.o",
         "line 15 of the size listing has \"12a\" where the text size of t.o was expected, a "
         "whole number"},
        {"Makefile line",
         {},
         "# kernel\nCONF=\tconf.o\nLIBS=\t-lkern\n",
         listing,
         "m:3: LIBS=\t-lkern",
         "\"LIBS\" is not a valid overlay name!"},
        {"long line cut to 80 characters",
         {},
         "CONF=\tconf.o\n" + longName + "=\ta.o\n",
         listing,
         "m:2: " + longName.substr(0, 80),
         "\"" + longName + "\" is not a valid overlay name!"},
        {"enlargement with a line break",
         {"-e", "42\n"},
         makefile,
         listing,
         "in --enlargement",
         "''42\\n" + invalid},
        {"enlargement with a carriage return",
         {"-e", "4\r2"},
         makefile,
         listing,
         "in --enlargement",
         "''4\\r2" + invalid},
        {"Makefile from standard input",
         {"-"},
         "# kernel\nCONF=\n",
         listing,
         "standard input:2: CONF=",
         "no overlays in phase 2?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TKernelFolder dir;
        dir.Write("m", row.Makefile);
        dir.Write("l", row.Listing);
        // In that row the option "-" is itself the Makefile operand, so "m" is left out and its
        // text goes to standard input instead.
        const bool fromInput = row.Options == Arguments{"-"};
        Arguments arguments = row.Options;
        if (!fromInput)
            arguments.emplace_back("m");
        arguments.emplace_back("l");
        const TProcessRun run =
            RunInProcess(arguments, fromInput ? row.Makefile : std::string(), dir.Path());
        EXPECT_EQ(run.Status, 1);
        // Exactly two lines: where, then the message, with every line break shown as an escape.
        EXPECT_EQ(run.Errors,
                  "ovlpack-cli: " + row.Place + "\novlpack-cli: error: " + row.Error + '\n');
    }
}

TEST(OvlpackCliTest, printsWarningsAsCompilersDo) {
    const TKernelFolder dir;
    // A console log whose listing has warnings: t.o is not sized, s1.o and s2.o both define
    // _dup (net_csv.o of NCONF and conf.o defining csv is no clash), one nm line has a value
    // of ten digits, and the log ends before the _etext line.
    const std::string capture =
        "# cat Makefile; size *.o unix; nm -go *.o | grep ' T '; nm -g unix | grep _etext\r\n" +
        Replaced(std::string(kMakefile), "CONF=\tconf.o\n", "CONF=\tconf.o\nNCONF=\tnet_csv.o\n") +
        Replaced(std::string(kListing), "700\t0\t0\t700\t2bc\tt.o\n",
                 "100\t0\t0\t100\t64\tnet_csv.o\n") +
        "conf.o:000000 T csv\nnet_csv.o:000000 T csv\ns1.o:000010 T _dup\n"
        "s2.o:000020 T _dup\na1.o:0000000012 T _x\n";
    const std::string file = dir.Write("log", capture);
    const TProcessRun run = RunInProcess({file});
    // Warnings do not change the status; the Makefile is written all the same.
    EXPECT_EQ(run.Status, 0);
    const std::string warnings =
        "ovlpack-cli: warning: the size listing does not name t.o (counted as 0 bytes; was the "
        "listing pasted whole?)\n"
        "ovlpack-cli: warning: line 28 of the size listing is not an nm line as nm prints it: "
        "its value 0000000012 is not six octal digits; its symbol is not counted\n"
        "ovlpack-cli: warning: s1.o and s2.o both define the global function _dup: the linker "
        "stops with \"_dup: multiply defined\" whatever the packing\n"
        "ovlpack-cli: warning: no _etext line (of nm -g unix | grep _etext) follows the nm "
        "lines, which end at line 27 of the size listing: the capture may be cut short, and "
        "the figures may be low\n";
    EXPECT_EQ(run.Errors, warnings);

    // The report comes first, then the same lines; --quiet prints nothing, and the Makefile
    // and the status are the same in all three.
    const TProcessRun report = RunInProcess({"--report", file});
    EXPECT_TRUE(report.Errors.starts_with("group ")) << report.Errors;
    // The report carries no other warnings and the same wording, so the whole text of the plain
    // run has to be its end.
    EXPECT_TRUE(report.Errors.ends_with("\n" + warnings)) << report.Errors;
    const TProcessRun quiet = RunInProcess({"--quiet", file});
    EXPECT_EQ(quiet.Errors, "");
    for (const TProcessRun* other : {&report, &quiet}) {
        EXPECT_EQ(other->Status, 0);
        EXPECT_EQ(other->Output, run.Output);
    }
}

TEST(OvlpackCliTest, warnsWhenListingSizesNothing) {
    struct Row {
        const char* Name;
        std::string Listing;
    };
    // As an operand of its own, a listing that sizes nothing is only warned about. In a capture,
    // the lack of any listing is an error (saysWhereInACaptureAnErrorIs).
    const std::vector<Row> rows = {
        {"empty listing", ""},
        {"listing of other files", "text data bss\n10 0 0 0 0 x.o\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TKernelFolder dir;
        const std::string file = dir.Write("wrong.txt", row.Listing);
        TProcessRun run = RunInProcess({dir.Makefile, file});
        EXPECT_EQ(run.Status, 0);
        // Said first; the warnings about the packed kernel follow.
        EXPECT_EQ(Lines(run.Errors).front(),
                  "ovlpack-cli: warning: the size listing \"" + file +
                      "\" sizes none of the object files of the Makefile; they count as 0 bytes");
        EXPECT_TRUE(Contains(run.Output, "KERNOBJ="));

        // The report says it in its own way.
        run = RunInProcess({"--report", dir.Makefile, file});
        EXPECT_EQ(run.Status, 0);
        EXPECT_FALSE(Contains(run.Errors, "sizes none")) << run.Errors;
        EXPECT_TRUE(Contains(run.Errors, "the size listing does not name")) << run.Errors;
    }
}

TEST(OvlpackCliTest, packsWithTheFewestMovesOrHints) {
    struct Row {
        const char* Name;
        Arguments Options;
        std::string Makefile;
        std::string Listing;
        int Status;
        std::string Errors; // the whole of standard error
    };
    const std::string conf = "text data bss\n2800 0 0 0 0 conf.o\n3000 0 0 0 0 scb.o\n";
    // OV1 holds a file too big for any overlay; BASE has room for it.
    const std::string tooBig = "CONF=\tconf.o\nBASE=\tscb.o big.o\nOV1=\tbig2.o\nKERNOBJ=\n";
    // big2.o has 9000 bytes, more than the 8192 of an overlay. BASE stands at 2800 + 3000 + 34000
    // + 4200 = 44000, and with big2.o at 53000, still within 57344: a single move that solves it,
    // as the hint says.
    const std::string tooBigSizes = conf + "34000 0 0 0 0 big.o\n9000 0 0 0 0 big2.o\n";
    const std::string hint =
        "ovlpack-cli: hint: --fewest-moves finds a packing the kernel accepts (1 move)\n";
    // BASE is at or below 49152 bytes, which the kernel refuses; the rules move nothing.
    const std::string small = "CONF=\tconf.o\nBASE=\tscb.o big.o\nOV1=\ta.o\nKERNOBJ=\n";
    // BASE is at 44000 again, rounded to 44032, too small for the kernel. a.o would lift it to
    // 50000, above the 49152 that have to be exceeded.
    const std::string smallSizes = conf + "34000 0 0 0 0 big.o\n6000 0 0 0 0 a.o\n";
    // k.o (9000 bytes) fits no overlay and overflows BASE.
    const std::string stuck = "CONF=\tconf.o\nBASE=\tscb.o huge.o k.o m.o\nOV1=\tx.o\nKERNOBJ=\n";
    // CONF, the enlargement, scb.o, huge.o and k.o come to 2800 + 4200 + 3000 + 40000 + 9000 =
    // 59000, rounded to 59008. Moving the small m.o out does not help, so no packing can exist.
    const std::string stuckSizes =
        conf + "40000 0 0 0 0 huge.o\n9000 0 0 0 0 k.o\n1000 0 0 0 0 m.o\n4096 0 0 0 0 x.o\n";
    const std::vector<Row> rows = {
        {"the rules fail: the hint, then the error",
         {},
         tooBig,
         tooBigSizes,
         1,
         hint + "ovlpack-cli: error: Can remove no more object files from overlay \"OV1\"?!\n"},
        {"the search packs where the rules fail", {"--fewest-moves"}, tooBig, tooBigSizes, 0, ""},
        {"the rules give a BASE the kernel refuses: the hint, then the warning",
         {},
         small,
         smallSizes,
         0,
         hint + "ovlpack-cli: warning: BASE is 44032 bytes, at or below the 49152 minimum: the "
                "kernel refuses a base segment of 48 KiB or less\n"},
        {"--quiet: neither", {"-q"}, small, smallSizes, 0, ""},
        {"the search fills BASE", {"--fewest-moves"}, small, smallSizes, 0, ""},
        {"no hint where no packing exists",
         {},
         stuck,
         stuckSizes,
         1,
         "ovlpack-cli: error: Can remove no more object files from overlay \"BASE\"?!\n"},
        {"the search proves that no packing exists",
         {"--fewest-moves"},
         stuck,
         stuckSizes,
         1,
         "ovlpack-cli: error: No packing exists: CONF, the enlargement and the object files too "
         "big for any overlay (above 8192 bytes) make BASE 59008 bytes, above 57344\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TKernelFolder dir;
        Arguments arguments = row.Options;
        for (const std::string& argument :
             {std::string("-o"), dir.Write("out", "old\n"), dir.Write("m", row.Makefile),
              dir.Write("l", row.Listing)})
            arguments.push_back(argument);
        const TProcessRun run = RunInProcess(arguments);
        EXPECT_EQ(run.Errors, row.Errors);
        EXPECT_EQ(run.Status, row.Status);
        // Covers both directions at once: the old file is untouched exactly when the run failed,
        // and replaced exactly when it succeeded.
        EXPECT_EQ(dir.Read("out") == "old\n", row.Status != 0);
    }
}

TEST(OvlpackCliTest, reportsTheSearch) {
    const std::string makefile = ExampleFile("Makefile");
    const std::string listing = ExampleFile("size.txt");
    TProcessRun run = RunInProcess({"--fewest-moves", "--report", makefile, listing});
    EXPECT_EQ(run.Status, 0);
    // The text ends before the time that the search took, which differs from run to run.
    EXPECT_TRUE(Contains(run.Errors, "\nPacked with the fewest moves (proven optimal): 2 moves, "
                                     "BASE 58368 -> 57344, in "))
        << run.Errors;

    run = RunInProcess({"--time-limit=0.5", "--fewest-moves", "--report-json", makefile, listing});
    EXPECT_EQ(run.Status, 0);
    std::optional<TJson> report = ReadJson(run.Errors);
    ASSERT_TRUE(report) << run.Errors;
    // A copy, because a member is taken out of it below.
    TJson search = (*report)["search"];
    EXPECT_EQ(search["milliseconds"].Type, TJson::Kind::Number);
    EXPECT_GE(search["milliseconds"].Number, 0);
    // The time has been checked for its kind and sign; without it the other members have fixed
    // values and can be compared as one object.
    search.Remove("milliseconds");
    EXPECT_EQ(search, Json(R"({"strategy": "fewest-moves", "proven": true, "moves": 2,
                              "lowerBound": 2, "baseBefore": 58368, "baseAfter": 57344})"));
    EXPECT_TRUE((*report)["fewestMovesHint"].IsNull());

    // The rules say so too; their result is no proof.
    run = RunInProcess({"--report-json", makefile, listing});
    report = ReadJson(run.Errors);
    ASSERT_TRUE(report) << run.Errors;
    search = (*report)["search"];
    EXPECT_EQ(search["strategy"], Json(R"("rules")"));
    EXPECT_EQ(search["proven"], Json("false"));
    EXPECT_TRUE(search["lowerBound"].IsNull());
    // The rules end at another size than the 57344 of the search, which shows that the two
    // strategies really packed differently.
    EXPECT_EQ(search["baseAfter"], Json("57280"));
}

/// Whether `errors` is the one note of a search that stopped at its limit: "ovlpack-cli: note:
/// N moves; at least M are needed" ("is" for one), and its line break.
bool IsGapNote(std::string_view errors) {
    // Each step removes what it has matched from the front of `errors`, a view passed by value, so
    // the caller's text stays as it is. A step that fails removes nothing.
    auto take = [&](std::string_view part) {
        if (!errors.starts_with(part))
            return false;
        errors.remove_prefix(part.size());
        return true;
    };
    auto number = [&] {
        // Needs at least one digit and something after the digits; a text that ends within the
        // number is refused.
        const std::size_t digits = errors.find_first_not_of("0123456789");
        if (digits == 0 || digits == std::string_view::npos)
            return false;
        errors.remove_prefix(digits);
        return true;
    };
    // The order of the conditions is the order of the text, as "&&" stops at the first miss. "are"
    // can be followed by a try for "is" because the failed step left the text alone. The last test
    // refuses any further line.
    return take("ovlpack-cli: note: ") && number() && take(" moves; at least ") && number() &&
           (take(" are needed\n") || take(" is needed\n")) && errors.empty();
}

TEST(OvlpackCliTest, tellsTheGapOfAnUnprovenSearch) {
    const TKernelFolder dir;
    // All fifteen overlays within 60 to 158 bytes of full and BASE 1200 bytes over: the search
    // stops at its limit with a packing, and says how far it may be from the fewest moves.
    std::string makefile = "CONF=\tc.o\nBASE=\tscb.o k.o";
    std::string listing = "text data bss dec hex\n3000 0 0 0 0 c.o\n1000 0 0 0 0 scb.o\n"
                          "9844 0 0 0 0 k.o\n";
    // Twelve files from 2000 to 4750 bytes, 40500 in all. With c.o's 3000, scb.o's 1000, k.o's
    // 9844 and the enlargement of 4200, BASE comes to 58544, which is 1200 above 57344.
    for (int i = 0; i < 12; ++i) {
        makefile += " b" + std::to_string(i) + ".o";
        listing += std::to_string(2000 + 250 * i) + " 0 0 0 0 b" + std::to_string(i) + ".o\n";
    }
    for (int number = 1; number <= kPackingOverlays; ++number) {
        makefile += "\nOV" + std::to_string(number) + "=\t";
        // What this overlay's files shall add up to. For number 1 the remainder is 37, so it stays
        // 60 + 37 = 97 bytes below the limit; the remainder is 98 at most.
        std::int64_t left = kOverlayHigh - 60 - (number * 37) % 99;
        for (int i = 0; left > 0; ++i) {
            // Sizes between 300 and 1799 that look irregular but are the same in each run: the
            // first two files of OV1 have 431 and 1008 bytes. The last file gets just what is
            // left, so the sum is met exactly.
            const std::int64_t size =
                std::min<std::int64_t>(left, 300 + (number * 131 + i * 577) % 1500);
            const std::string name = "o" + std::to_string(number) + "_" + std::to_string(i);
            makefile += " " + name + ".o";
            listing += std::to_string(size) + " 0 0 0 0 " + name + ".o\n";
            left -= size;
        }
    }
    makefile += "\nKERNOBJ=\n";
    const Arguments files{dir.Write("m", makefile), dir.Write("l", listing)};
    TProcessRun run =
        RunInProcess({"--fewest-moves", "--time-limit=0.3", "-o", "-", files[0], files[1]});
    EXPECT_EQ(run.Status, 0);
    // A machine fast enough to prove the packing has nothing to say.
    if (!run.Errors.empty()) {
        EXPECT_TRUE(IsGapNote(run.Errors)) << run.Errors;
    }

    // No time for any packing: the JSON report still gives the search, its moves null and its
    // lower bound, before the error.
    run =
        RunInProcess({"--fewest-moves", "--time-limit=0.001", "--report-json", files[0], files[1]});
    EXPECT_EQ(run.Status, 1);
    // Cuts the JSON from the error line behind it at the last closing brace. Without any brace
    // `rfind` gives `npos`, and adding 1 makes 0: the text to read is then empty and the assertion
    // below stops the test.
    const std::size_t end = run.Errors.rfind('}') + 1;
    const std::optional<TJson> report = ReadJson(std::string_view(run.Errors).substr(0, end));
    ASSERT_TRUE(report) << run.Errors;
    const TJson& found = (*report)["search"];
    EXPECT_TRUE(found["moves"].IsNull());
    EXPECT_EQ(found["lowerBound"].Type, TJson::Kind::Number);
    EXPECT_GE(found["lowerBound"].Number, 1);
    // A lower bound is known, but without a packing there is nothing that could be proven.
    EXPECT_EQ(found["proven"], Json("false"));
    EXPECT_TRUE(Contains(run.Errors.substr(end), "ovlpack-cli: error: No packing found in 1 ms"))
        << run.Errors;
}

#ifndef _WIN32

TEST(OvlpackCliTest, signalDuringWriteLeavesOldFileWhole) {
    struct Row {
        const char* Name;
        int Signal;
    };
    // Signals that end a process by default and that a program can catch; SIGKILL is not among
    // them, as no program can clean up after it.
    const std::vector<Row> rows = {
        {"SIGINT", SIGINT},
        {"SIGTERM", SIGTERM},
        {"SIGHUP", SIGHUP},
        {"SIGPIPE", SIGPIPE},
        // The key that dumps core, the timers, the user's own, the CPU limit, a real-time one.
        {"SIGQUIT", SIGQUIT},
        {"SIGALRM", SIGALRM},
        {"SIGVTALRM", SIGVTALRM},
        {"SIGUSR1", SIGUSR1},
        {"SIGUSR2", SIGUSR2},
        {"SIGXCPU", SIGXCPU},
        {"SIGRTMIN", SIGRTMIN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TKernelFolder dir;
        // A tail of 10 MB makes a new Makefile that takes a while to write and sync.
        std::string big(kMakefile);
        // A line is 100 bytes long with its line feed, so a hundred thousand of them make the 10
        // MB.
        for (int i = 0; i < 100000; ++i)
            big += "# " + std::string(97, 'x') + '\n';
        const std::string makefile = dir.Write("big.mk", big);
        const std::string output = dir.Write("f", "old\n");
        // Taken before the first run, with the output file already there. Any name that is not in
        // this list later on has been created by the run.
        const std::vector<std::string> inputs = dir.Names();
        const auto temporaryFiles = [&] {
            std::vector<std::string> files;
            for (const std::string& name : dir.Names())
                if (std::find(inputs.begin(), inputs.end(), name) == inputs.end())
                    files.push_back(name);
            return files;
        };

        // Caught while its temporary file is there: stopped, it cannot rename the file
        // meanwhile. On a busy machine a write may slip through between two looks: then it
        // runs again. A signal that dumps core must not leave a core file in the folder.
        TRunningProcess::TOptions noCoreFile;
        noCoreFile.NoCoreFile = true;
        // Optional, so that each attempt can start a new process in its place.
        std::optional<TRunningProcess> process;
        bool caught = false;
        for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
            // An attempt that was missed has run to its end and replaced the file; the check for
            // the old content needs it back.
            dir.Write("f", "old\n");
            process.emplace(OVLPACK_CLI_PATH, Arguments{"-o", output, makefile, dir.Listing},
                            noCoreFile);
            ASSERT_TRUE(process->Started()) << process->Trouble();
            const pid_t pid = process->Pid();
            while (!caught && process->Running()) {
                if (!temporaryFiles().empty()) {
                    ::kill(pid, SIGSTOP);
                    // kill() returns before the process has stopped: until then it may rename.
                    while (process->Running() && !process->StoppedOrEnded())
                        ::usleep(100);
                    // Looks again now that the process stands still: the first look may have seen
                    // the temporary file just before it was renamed. Only a file seen after the
                    // stop is sure to stay.
                    caught = !temporaryFiles().empty();
                    if (!caught)
                        ::kill(pid, SIGCONT);
                }
                // A short pause between two looks; the wait ends early if the process does.
                if (!caught)
                    process->Wait(std::chrono::milliseconds(1));
            }
            if (!caught) {
                // The write was finished without being caught. The process must have ended before
                // the next attempt puts the old content back, or it could still change the folder.
                ASSERT_TRUE(process->Wait(std::chrono::minutes(1)));
            }
        }
        // The signal that follows is sent while the process is stopped and stays pending until
        // SIGCONT wakes it. Without SIGCONT the process would remain stopped and the wait would
        // run out.
        ASSERT_TRUE(caught) << "the write ended before the temporary file was seen";
        ::kill(process->Pid(), row.Signal);
        ::kill(process->Pid(), SIGCONT);
        ASSERT_TRUE(process->Wait(std::chrono::minutes(1)));

        // Ended by the signal itself, so that the shell shows 128 + its number.
        EXPECT_FALSE(process->Exited()) << process->Written();
        EXPECT_EQ(process->EndingSignal(), row.Signal) << process->Written();
        EXPECT_EQ(dir.Read("f"), "old\n");
        // The temporary file was there when the signal was sent, so the program must have removed
        // it before it ended.
        EXPECT_EQ(temporaryFiles(), std::vector<std::string>());
    }
}

TEST(OvlpackCliTest, refusesWriteProtectedOutput) {
    struct Row {
        const char* Name;
        mode_t FolderMode;
        mode_t FileMode;
        std::string Error;
    };
    // In the first row the open folder would allow the file to be replaced by renaming, which
    // needs no right to the file itself; the run has to refuse it all the same. In the second the
    // file could be written, but no temporary file can be made beside it.
    const std::vector<Row> rows = {
        // As "> f" and "sort -o f" refuse it; root, who may write the file, has it replaced
        // (writesIntoSpecialFilesAndKeepsModes).
        {"file not writable, folder open to all", 0777, 0444,
         std::string("cannot write \"f\": ") + std::strerror(EACCES)},
        // Where ">" would write the file in place, the message names the folder.
        {"file writable, folder not", 0755, 0666,
         std::string("cannot replace f: its folder . is not writable (") + std::strerror(EACCES) +
             "); f is unchanged"},
    };
    std::string skipped;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // An ordinary user owns the folder made here, so mode 0755 would still let him write into
        // it. Only root, running the command as someone else, can set up this row.
        if (::geteuid() != 0 && row.FolderMode != 0777) {
            skipped += std::string(skipped.empty() ? "" : "; ") + row.Name;
            continue;
        }
        const TKernelFolder dir;
        // Set explicitly, since the mode of a new folder depends on the umask. The same goes for
        // the file below.
        ASSERT_EQ(::chmod(dir.Path().c_str(), row.FolderMode), 0);
        const std::string output = dir.Write("f", "old\n");
        ASSERT_EQ(::chmod(output.c_str(), row.FileMode), 0);
        // Root may write in spite of the permission bits, so the command is run as an ordinary
        // user through `setpriv`. Folder and file still belong to root, and the last digit of each
        // mode is what counts.
        const std::string asOrdinaryUser =
            ::geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
        // The status is printed by `echo`, and so checked as output; the shell's own status would
        // be that of `echo`.
        const TProcessRun run = RunShell(
            asOrdinaryUser + "\"$0\" -o f Makefile size.txt; echo \"status $?\"", dir.Path());
        EXPECT_EQ(run.Output, "status 1\n");
        EXPECT_EQ(run.Errors, "ovlpack-cli: error: " + row.Error + '\n');
        EXPECT_EQ(dir.Read("f"), "old\n");
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Makefile", "f", "size.txt"}));
    }
    // Left until after the loop, because skipping returns from the test and would drop the rows
    // that can run.
    if (!skipped.empty())
        GTEST_SKIP() << "needs root to make a folder that the user may not write: " << skipped;
}

TEST(OvlpackCliTest, refusesEndlessInput) {
    struct Row {
        const char* Name;
        std::string Script;
        std::string Error;
    };
    // Both ways of reading are covered, by path and by stream. /dev/zero reports no size and never
    // ends, so the limit has to apply to the bytes read and not to a size asked for beforehand.
    const std::vector<Row> rows = {
        {"a device without end", "\"$0\" /dev/zero size.txt",
         "ovlpack-cli: error: cannot read \"/dev/zero\": larger than 64 MiB, the most that is "
         "read\n"},
        {"standard input without end", "\"$0\" Makefile - </dev/zero",
         "ovlpack-cli: error: cannot read standard input: larger than 64 MiB, the most that is "
         "read\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TKernelFolder dir;
        const TProcessRun run = RunShell(row.Script, dir.Path());
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Errors, row.Error);
        EXPECT_EQ(run.Output, "");
    }
}

TEST(OvlpackCliTest, writesReportsOnlyAfterTheMakefile) {
    const TKernelFolder dir;
    // Standard output fails: the one line on standard error is the error.
    TProcessRun run = RunShell("\"$0\" --report Makefile size.txt >/dev/full", dir.Path());
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Errors, std::string("ovlpack-cli: error: cannot write standard output: ") +
                              std::strerror(ENOSPC) + '\n');

    // On success the report follows the whole Makefile.
    run = RunShell("\"$0\" --report Makefile size.txt 2>&1", dir.Path());
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(run.Output.starts_with(kNewMakefile));
    EXPECT_GT(run.Output.size(), kNewMakefile.size());
}

#endif // _WIN32

TEST(OvlpackCliTest, keepsPinnedFiles) {
    const TKernelFolder dir;
    // s1.o would leave BASE: pinned, its twin s2.o leaves instead. The pins of --keep join
    // those of the Makefile, option by option, and the report lists them all.
    const std::string makefile = dir.Write(
        "pinned", Replaced(std::string(kMakefile), "# the overlays\n", "# ovlpack: keep a2.o\n"));
    TProcessRun run =
        RunInProcess({"--keep", "s1.o,t.o", "--keep=nosuch.o", "--report", makefile, dir.Listing});
    EXPECT_EQ(run.Status, 0);
    std::string expected(kNewMakefile);
    // Exchanges s1.o and s2.o in the group lines and in the tables of sizes. The table entries
    // include the start of the next row, because both files have 1984 bytes and would otherwise be
    // mixed up once the first is exchanged. The last pair adds the pin comment, which is kept,
    // unlike an ordinary comment at that place.
    for (const auto& [from, to] : std::vector<std::pair<std::string_view, std::string_view>>{
             {"s2.o t.o", "s1.o t.o"},
             {"s1.o a1.o", "s2.o a1.o"},
             {"   s2.o   1984\n#                                  t.o",
              "   s1.o   1984\n#                                  t.o"},
             {"   s1.o   1984\n#                                 a1.o",
              "   s2.o   1984\n#                                 a1.o"},
             {"OV1=", "# ovlpack: keep a2.o\nOV1="}})
        expected = Replaced(expected, from, to);
    EXPECT_EQ(run.Output, expected);
    EXPECT_TRUE(
        Contains(run.Errors, "Pinned, staying in their groups: a2.o, s1.o, t.o, nosuch.o\n"))
        << run.Errors;
    // A pin on a file that no group holds is only warned about; the run above still succeeded.
    EXPECT_TRUE(Contains(run.Errors, "the pin on nosuch.o names no object file of any group"))
        << run.Errors;

    // JSON: the pins, there only when there are some.
    run = RunInProcess({"--keep=s1.o", "--report-json", dir.Makefile, dir.Listing});
    std::optional<TJson> report = ReadJson(run.Errors);
    ASSERT_TRUE(report) << run.Errors;
    EXPECT_EQ((*report)["pins"], Json(R"(["s1.o"])"));
    run = RunInProcess({"--report-json", dir.Makefile, dir.Listing});
    report = ReadJson(run.Errors);
    ASSERT_TRUE(report) << run.Errors;
    // Asks `Has`, because the lookup by name would give null for a missing member and for one that
    // is null alike.
    EXPECT_FALSE(report->Has("pins"));

    // With every file that would end BASE's excess pinned, the rules fail as ever and the hint
    // names the pin in the way.
    run = RunInProcess({"--keep=s1.o,s2.o,mid.o", dir.Makefile, dir.Listing});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Errors, "ovlpack-cli: hint: the pin on s1.o is in the way: without it the rules "
                          "pack\n"
                          "ovlpack-cli: error: Can remove no more object files from overlay "
                          "\"BASE\"?!\n");
}

} // namespace
