#include "CliOptions.h"

#include "Utf8Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>

namespace {

/// One option of the command line: its names (a letter for the short form, a word for the
/// long one), the name of its value (empty for none) and its description in the help. A line
/// break in a description continues it on the next line of the help.
struct TCliOption {
    std::vector<std::string> Names;
    std::string ValueName;
    std::string Description;
};

/// How long the search may take unless the command line says otherwise, as the help shows it.
std::string DefaultSeconds() {
    // Whole milliseconds, as the shortest decimal: "2", "0.5", "1.25" (written out by hand:
    // Emscripten's standard library has no std::to_chars for a double).
    const auto milliseconds = std::chrono::milliseconds(kDefaultSearchTime).count();
    std::string text = std::to_string(milliseconds / 1000);
    if (auto fraction = milliseconds % 1000) {
        text += '.';
        for (int digit = 100; fraction != 0; digit /= 10) {
            text += char('0' + fraction / digit);
            fraction %= digit;
        }
    }
    return text;
}

/// Every option of the command line, in the order that the help lists them.
struct TCliOptionTable {
    TCliOption Enlargement{{"e", "enlargement"},
                           "TEXT",
                           "bytes by which unix.o is larger than BASE+CONF\n(default " +
                               std::to_string(kDefaultEnlargement) +
                               "; decimal, or hexadecimal after $ or 0x)"};
    TCliOption Output{
        {"o", "output"}, "FILE", "write the new Makefile to FILE instead of standard output"};
    TCliOption Paste{{"paste"},
                     "",
                     "make the output a text to paste at the PDP-11's shell\n"
                     "prompt: alone, the line \"cat >Makefile\" and the new\n"
                     "Makefile; =checked, the Makefile replaced only when its\n"
                     "sum checks out; =changes, only the group section, put\n"
                     "in place with ed and checked"};
    /// `--paste=FORM`, which the command line gives as `--paste-form=FORM` too. Not in the
    /// help; `--paste` stands for it there.
    TCliOption PasteForm{{"paste-form"}, "FORM", ""};
    TCliOption FewestMoves{{"fewest-moves"},
                           "",
                           "pack with an exact search for the fewest moved object\n"
                           "files that give a kernel the kernel accepts, instead of\n"
                           "the fixed rules"};
    TCliOption TimeLimit{{"time-limit"},
                         "SECONDS",
                         "how long the search may take (default " + DefaultSeconds() + ")"};
    TCliOption Keep{{"keep"},
                    "FILE,...",
                    "keep the object files FILE,... in their groups, as a line\n"
                    "\"# ovlpack: keep FILE ...\" in the Makefile does; may be\n"
                    "given more than once"};
    TCliOption Report{{"report"},
                      "",
                      "show every group's size, the moved object files, warnings\n"
                      "and a map of the overlays on standard error"};
    TCliOption JsonReport{{"report-json"}, "", "the same as one JSON object on standard error"};
    TCliOption Quiet{{"q", "quiet"},
                     "",
                     "print no warnings and no hint on standard error\n"
                     "(errors and the reports asked for still come)"};
    TCliOption Help{{"h", "help"}, "", "show this help"};
    TCliOption Version{{"v", "version"}, "", "show the version"};

    /// The options that the help lists.
    std::vector<const TCliOption*> Listed() const {
        return {&Enlargement, &Output,     &Paste, &FewestMoves, &TimeLimit, &Keep,
                &Report,      &JsonReport, &Quiet, &Help,        &Version};
    }
    /// Every option that the command line takes.
    std::vector<const TCliOption*> All() const {
        std::vector<const TCliOption*> all = Listed();
        all.push_back(&PasteForm);
        return all;
    }
};

const TCliOptionTable& CliOptionTable() {
    static const TCliOptionTable table;
    return table;
}

/// What the command line gave: each option's values in order (one empty value for each time
/// an option without a value was given), the operands, and the errors.
class TCommandLine {
public:
    explicit TCommandLine(const std::vector<std::string>& arguments);

    bool IsSet(const TCliOption& option) const { return values_.count(&option) > 0; }
    /// The last value of `option`; empty when it was not given.
    std::string Value(const TCliOption& option) const {
        const auto found = values_.find(&option);
        return found == values_.end() ? std::string() : found->second.back();
    }
    const std::vector<std::string>& Values(const TCliOption& option) const {
        static const std::vector<std::string> none;
        const auto found = values_.find(&option);
        return found == values_.end() ? none : found->second;
    }
    const std::vector<std::string>& Operands() const { return operands_; }
    /// What is wrong with the command line; empty when nothing is.
    std::string Error() const;

private:
    const TCliOption* Find(std::string_view name) const;
    /// Notes `name` as given; false when no option has it.
    bool Register(std::string_view name);
    /// Takes the value of the option `name` that `argument` gave: after its "=", or else the
    /// next argument. False where one is missing, or given to an option that takes none.
    bool TakeValue(std::string_view name, const std::string& argument, std::size_t& next,
                   const std::vector<std::string>& arguments);

    std::map<const TCliOption*, std::vector<std::string>> values_;
    std::vector<std::string> operands_;
    std::vector<std::string> unknown_;
    std::string error_;
};

const TCliOption* TCommandLine::Find(std::string_view name) const {
    for (const TCliOption* option : CliOptionTable().All())
        if (std::find(option->Names.begin(), option->Names.end(), name) != option->Names.end())
            return option;
    return nullptr;
}

bool TCommandLine::Register(std::string_view name) {
    if (Find(name) != nullptr)
        return true;
    unknown_.emplace_back(name);
    return false;
}

bool TCommandLine::TakeValue(std::string_view name, const std::string& argument, std::size_t& next,
                             const std::vector<std::string>& arguments) {
    const TCliOption* option = Find(name);
    if (option == nullptr)
        return true;
    const std::size_t assign = argument.find('=');
    std::vector<std::string>& values = values_[option];
    if (option->ValueName.empty()) {
        if (assign != std::string::npos) {
            error_ = "Unexpected value after '" + argument.substr(0, assign) + "'.";
            return false;
        }
        values.emplace_back();
        return true;
    }
    if (assign != std::string::npos) {
        values.push_back(argument.substr(assign + 1));
        return true;
    }
    if (next == arguments.size()) {
        error_ = "Missing value after '" + argument + "'.";
        return false;
    }
    values.push_back(arguments[next++]);
    return true;
}

TCommandLine::TCommandLine(const std::vector<std::string>& arguments) {
    bool onlyOperands = false;
    std::size_t next = 0;
    while (next < arguments.size()) {
        // `--paste=FORM` is `--paste-form=FORM`: the option whose value may be left out.
        std::string argument = arguments[next++];
        if (onlyOperands || argument == "-" || argument.empty() || argument[0] != '-') {
            operands_.push_back(argument);
        } else if (argument == "--") {
            onlyOperands = true;
        } else if (argument.starts_with("--")) {
            if (argument.starts_with("--paste="))
                argument.insert(std::string_view("--paste").size(), "-form");
            const std::string name = argument.substr(2, argument.find('=') - 2);
            if (Register(name))
                TakeValue(name, argument, next, arguments);
        } else {
            // Letters written together: each an option without a value, up to the first one
            // that takes a value, which takes the rest ("-e100", "-qe=100") or else the next
            // argument. A letter is a character, or a byte that is no part of valid UTF-8.
            std::string name;
            bool valueFound = false;
            for (std::size_t at = 1; at < argument.size();) {
                const std::size_t length = std::max<std::size_t>(
                    1, Utf8SequenceLength(std::string_view(argument).substr(at)));
                name = argument.substr(at, length);
                at += length;
                if (!Register(name))
                    continue;
                const TCliOption* option = Find(name);
                if (!option->ValueName.empty()) {
                    if (at < argument.size()) {
                        if (argument[at] == '=')
                            ++at;
                        values_[option].push_back(argument.substr(at));
                        valueFound = true;
                    }
                    break;
                }
                values_[option].emplace_back();
                if (at < argument.size() && argument[at] == '=')
                    break;
            }
            if (!valueFound) {
                // The last letter read takes the value or refuses one, as a long option does.
                const TCliOption* last = Find(name);
                if (last != nullptr && !last->ValueName.empty())
                    TakeValue(name, argument, next, arguments);
                else if (last != nullptr && argument.find('=') != std::string::npos)
                    error_ =
                        "Unexpected value after '" + argument.substr(0, argument.find('=')) + "'.";
            }
        }
    }
}

std::string TCommandLine::Error() const {
    if (!error_.empty())
        return error_;
    if (unknown_.size() == 1)
        return "Unknown option '" + unknown_.front() + "'.";
    if (unknown_.empty())
        return {};
    std::string names;
    for (const std::string& name : unknown_)
        names += (names.empty() ? "" : ", ") + name;
    return "Unknown options: " + names + ".";
}

/// `text` cut at every `separator`.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

/// Whole or decimal seconds, from a millisecond up to a day: digits with a decimal point at
/// most, and nothing around them, as strict as the enlargement.
std::optional<std::chrono::milliseconds> TimeLimitOf(std::string_view text) {
    const std::size_t point = text.find('.');
    const auto digits = [](std::string_view part) {
        return !part.empty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(text.substr(0, point)) ||
        (point != std::string_view::npos && !digits(text.substr(point + 1))))
        return std::nullopt;
    // Digits and at most one point, read as the C locale reads them (Emscripten's standard
    // library has no std::from_chars for a double); a number too large to hold reads as
    // HUGE_VAL and fails the range.
    const std::string number(text);
    const double seconds = std::strtod(number.c_str(), nullptr);
    if (!(seconds >= 0.001 && seconds <= 86400))
        return std::nullopt;
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

/// The lines of `option` in the help: its names and value at the left, then its description
/// in a column of its own, each line of it on a line of the help.
std::string OptionHelp(const TCliOption& option) {
    std::string names = "  ";
    if (option.Names.front().size() > 1)
        names += "    ";
    for (const std::string& name : option.Names)
        names += name.size() == 1 ? "-" + name + ", " : "--" + name;
    if (!option.ValueName.empty())
        names += " " + option.ValueName;
    if (&option == &CliOptionTable().Paste)
        names += "[=FORM]";
    constexpr std::size_t kDescriptionColumn = 26;
    // A long left part pushes the first line of the description to the right; the rest stays
    // in the column.
    names.resize(std::max(names.size(), kDescriptionColumn - 2), ' ');
    std::string help = names + "  ";
    bool first = true;
    for (const std::string& line : Split(option.Description, '\n')) {
        help += (first ? std::string() : std::string(kDescriptionColumn, ' ')) + line + "\n";
        first = false;
    }
    return help;
}

} // namespace

CliParse ParseCliArguments(const std::vector<std::string>& arguments) {
    CliParse parse;
    CliOptions& options = parse.Options;

    const TCliOptionTable& table = CliOptionTable();
    const TCommandLine commandLine(arguments);
    if (std::string error = commandLine.Error(); !error.empty()) {
        parse.Error = std::move(error);
        return parse;
    }

    if (commandLine.IsSet(table.Enlargement))
        options.Enlargement = commandLine.Value(table.Enlargement);
    options.OutputPath = commandLine.Value(table.Output);
    options.Paste = commandLine.IsSet(table.Paste) || commandLine.IsSet(table.PasteForm);
    options.FewestMoves = commandLine.IsSet(table.FewestMoves);
    options.Report = commandLine.IsSet(table.Report);
    options.JsonReport = commandLine.IsSet(table.JsonReport);
    options.Quiet = commandLine.IsSet(table.Quiet);
    options.Help = commandLine.IsSet(table.Help);
    options.Version = commandLine.IsSet(table.Version);
    if (options.Help || options.Version)
        return parse;

    if (commandLine.IsSet(table.Output) && options.OutputPath.empty()) {
        parse.Error = "option --output needs a file name (\"-\" for standard output)";
        return parse;
    }
    if (commandLine.IsSet(table.PasteForm)) {
        const std::string form = commandLine.Value(table.PasteForm);
        if (form == "checked") {
            options.PasteForm = TPasteForm::Checked;
        } else if (form == "changes") {
            options.PasteForm = TPasteForm::Changes;
        } else {
            parse.Error =
                "option --paste takes \"checked\" or \"changes\" after \"=\", not \"" + form + "\"";
            return parse;
        }
    }
    if (commandLine.IsSet(table.TimeLimit)) {
        const std::string text = commandLine.Value(table.TimeLimit);
        const std::optional<std::chrono::milliseconds> limit = TimeLimitOf(text);
        if (!limit) {
            parse.Error = "option --time-limit needs a number of seconds from 0.001 to 86400, "
                          "not \"" +
                          text + "\"";
            return parse;
        }
        options.TimeLimit = *limit;
    }
    for (const std::string& value : commandLine.Values(table.Keep)) {
        const std::vector<std::string> names = Split(value, ',');
        if (std::any_of(names.cbegin(), names.cend(), [](const std::string& name) {
                return name.empty() || name.find_first_of(" \t") != std::string::npos;
            })) {
            parse.Error = "option --keep needs object file names separated by commas, such as "
                          "tty.o,ufs_namei.o, not \"" +
                          value + "\"";
            return parse;
        }
        options.Keep.insert(options.Keep.end(), names.begin(), names.end());
    }
    const std::vector<std::string>& operands = commandLine.Operands();
    if (operands.size() == 1) {
        options.CapturePath = operands[0];
        return parse;
    }
    if (operands.size() != 2) {
        parse.Error = "expected MAKEFILE and SIZE_LISTING, or CAPTURE, got " +
                      std::to_string(operands.size()) + " operand(s)";
        return parse;
    }
    options.MakefilePath = operands[0];
    options.ListingPath = operands[1];
    if (options.MakefilePath == "-" && options.ListingPath == "-")
        parse.Error = "only one of MAKEFILE and SIZE_LISTING can be standard input";
    return parse;
}

std::string CliUsage() {
    std::string usage = "Usage: " + std::string(kCliSynopsis);
    usage += "\n"
             "   or: ovlpack-cli [options] CAPTURE\n"
             "\n"
             "Repacks the overlay groups of a 2.11BSD kernel Makefile so that BASE keeps within\n"
             "57344 bytes and every overlay within 8192 bytes, and writes the new Makefile.\n"
             "MAKEFILE is the kernel Makefile, SIZE_LISTING the output of \"size *.o\";\n"
             "one of them may be \"-\" for standard input. CAPTURE is one text that holds\n"
             "both, as the PDP-11's terminal shows the output of\n"
             "  cat Makefile; size *.o unix; nm -go *.o | grep ' T '; nm -g unix | grep _etext\n"
             "(\"-\" for standard input).\n"
             "\n"
             "Options:\n";
    for (const TCliOption* option : CliOptionTable().Listed())
        usage += OptionHelp(*option);
    return usage;
}
