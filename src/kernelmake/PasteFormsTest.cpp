// The paste forms run where they will run: each text in dash and in posh, started as an
// interactive shell (which, like the PDP-11's at its prompt, goes on after a syntax error),
// with GNU ed and a `sum` that prints as 2.11BSD's, in a folder that holds the old Makefile.

#include "PasteForms.h"
#include "Exception.h"
#include "Request.h"
#include "RequestSteps.h"
#include "TestRandom.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kShells{"dash", "posh"};
const std::string kReplaced = "Makefile replaced; old one in Makefile.old";
const std::string kDamaged = "the paste arrived damaged; Makefile unchanged: paste it again";
const std::string kDidNotEnd = "<the shell did not end>";

// The engine's texts as bytes and back. They are QString today and std::string once the
// engine holds UTF-8: these two compile against both.
template <typename TText> std::string StdText(const TText& text) {
    if constexpr (std::is_same_v<TText, std::string>)
        return text;
    else
        return text.toStdString();
}

using TLine = std::decay_t<decltype(TextLines{}.front())>;

template <typename TText = TLine> TextLines LinesOf(const std::string& text) {
    if constexpr (std::is_same_v<TText, std::string>)
        return SplitLines(TText(text));
    else
        return SplitLines(TText::fromStdString(text));
}

/// The bytes of `lines` as a file holds them, every line ended by a line feed.
std::string Bytes(const TextLines& lines) {
    std::string bytes;
    for (const auto& line : lines)
        bytes += StdText(line) + '\n';
    return bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "<missing>";
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    if (!file.flush())
        std::abort();
}

std::string ExampleText(const char* name) {
    return ReadFile(fs::path(OVLPACK_EXAMPLES_DIR) / name);
}

/// Every occurrence of `from` in `text` replaced by `to`.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

/// The example's Makefile and what a paste of `form` should make of it.
struct TExamplePaste {
    std::string OldMakefile;
    std::string NewMakefile;
    std::string Paste;
};

/// The paste of `form` for the example, generated from `readMakefile` (the Makefile as pasted
/// into Ovlpack), to be pasted where the Makefile is `old`.
TExamplePaste ExamplePaste(TPasteForm form, const std::string& readMakefile,
                           const std::string& old) {
    TMakefile makefile;
    const TextLines read = LinesOf(readMakefile);
    const auto result = GenerateMakefile(makefile, read, LinesOf(ExampleText("size.txt")), "4200");
    return {old, Bytes(result.Lines), Bytes(PasteLines(form, result.Lines, makefile, read))};
}

TExamplePaste ExamplePaste(TPasteForm form) {
    const std::string text = ExampleText("Makefile");
    return ExamplePaste(form, text, text);
}

/// A folder of its own, removed at the end.
class TFolder {
public:
    TFolder() {
        std::string name = (fs::temp_directory_path() / "ovlpack-paste-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            std::abort();
        path_ = name;
    }
    ~TFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

/// A shell run on a paste in a folder of its own (`Work`), the paste and what the shell
/// printed beside it.
struct TShellRun {
    std::unique_ptr<TFolder> Folder = std::make_unique<TFolder>();
    pid_t Pid = -1;

    fs::path Work() const { return Folder->Path() / "kernel"; }
    fs::path Makefile() const { return Work() / "Makefile"; }
};

/// Starts `shell` on `paste` in a new folder that holds `oldMakefile`, and `backup` as
/// Makefile.old unless it is null.
TShellRun StartShell(const std::string& shell, const std::string& paste,
                     const std::string& oldMakefile, const char* backup = nullptr) {
    TShellRun run;
    fs::create_directory(run.Work());
    WriteFile(run.Makefile(), oldMakefile);
    if (backup != nullptr)
        WriteFile(run.Work() / "Makefile.old", backup);
    const fs::path input = run.Folder->Path() / "paste";
    const fs::path output = run.Folder->Path() / "out";
    WriteFile(input, paste);
    const std::string path = std::string(OVLPACK_PDP11_BIN_DIR ":/usr/bin:/bin");
    run.Pid = ::fork();
    if (run.Pid == 0) {
        const int in = ::open(input.c_str(), O_RDONLY);
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Both outputs, as on a terminal: the paste's code prints on standard error. No
        // prompts in between.
        if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 ||
            ::chdir(run.Work().c_str()) != 0)
            ::_exit(127);
        ::setenv("PATH", path.c_str(), 1);
        ::setenv("ENV", "/dev/null", 1);
        ::setenv("PS1", "", 1);
        ::setenv("PS2", "", 1);
        ::execlp(shell.c_str(), shell.c_str(), "-i", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return run;
}

/// Waits for `run` to end and gives the last line that it printed.
std::string LastLine(TShellRun& run) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (::waitpid(run.Pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(run.Pid, SIGKILL);
            ::waitpid(run.Pid, &status, 0);
            return kDidNotEnd;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // posh prompts root with "# " whatever PS1 says: a prompt stands before each line read
    // and at the end.
    const auto isPrompt = [](std::string_view text) { return text.ends_with("# "); };
    std::string printed = ReadFile(run.Folder->Path() / "out");
    while (!printed.empty() && (printed.back() == '\n' || isPrompt(printed)))
        printed.resize(printed.back() == '\n' ? printed.size() - 1 : printed.size() - 2);
    const auto start = printed.rfind('\n');
    std::string last = start == std::string::npos ? printed : printed.substr(start + 1);
    while (last.starts_with("# "))
        last.erase(0, 2);
    return last;
}

/// The paste with `length` characters lost from `position` on.
std::string Lost(const std::string& paste, std::size_t position, std::size_t length) {
    return paste.substr(0, position) + paste.substr(std::min(paste.size(), position + length));
}

const char* FormName(TPasteForm form) {
    return form == TPasteForm::Checked ? "checked" : "changes";
}

TEST(PasteFormsTest, PlainFormIsCatAndTheMakefile) {
    const TExamplePaste paste = ExamplePaste(TPasteForm::Plain);
    EXPECT_EQ(paste.Paste, "cat >Makefile\n" + paste.NewMakefile);
}

TEST(PasteFormsTest, WholePasteGivesTheNewMakefile) {
    for (const std::string& shell : kShells) {
        for (const TPasteForm form : {TPasteForm::Checked, TPasteForm::Changes}) {
            SCOPED_TRACE(shell + " " + FormName(form));
            const TExamplePaste paste = ExamplePaste(form);
            TShellRun run = StartShell(shell, paste.Paste, paste.OldMakefile);
            EXPECT_EQ(LastLine(run), kReplaced);
            EXPECT_EQ(ReadFile(run.Makefile()), paste.NewMakefile);
            EXPECT_EQ(ReadFile(run.Work() / "Makefile.old"), paste.OldMakefile);
        }
    }
}

TEST(PasteFormsTest, BackupInTheWayKeepsTheMakefile) {
    for (const std::string& shell : kShells) {
        for (const TPasteForm form : {TPasteForm::Checked, TPasteForm::Changes}) {
            SCOPED_TRACE(shell + " " + FormName(form));
            const TExamplePaste paste = ExamplePaste(form);
            TShellRun run = StartShell(shell, paste.Paste, paste.OldMakefile, "an older one\n");
            EXPECT_EQ(LastLine(run),
                      "Makefile.old is in the way; Makefile unchanged: rename it, paste again");
            EXPECT_EQ(ReadFile(run.Makefile()), paste.OldMakefile);
            EXPECT_EQ(ReadFile(run.Work() / "Makefile.old"), "an older one\n");
        }
    }
}

TEST(PasteFormsTest, ChangesKeepTheLinesOnThePdp11) {
    // Copied from a terminal, the Makefile reached Ovlpack with its tabs as spaces and without
    // the blanks at the ends of lines; on the PDP-11 it has them all.
    std::string onThePdp11 = ExampleText("Makefile");
    onThePdp11 = Replaced(onThePdp11, "DEFS=\t", "DEFS=\t \t");
    onThePdp11 = Replaced(onThePdp11, "BASE=", "BASE= \t");
    std::string copied = Replaced(onThePdp11, "\t", "        ");
    while (copied.find(" \n") != std::string::npos)
        copied = Replaced(copied, " \n", "\n");
    const TExamplePaste paste = ExamplePaste(TPasteForm::Changes, copied, onThePdp11);
    const TExamplePaste asOnThePdp11 = ExamplePaste(TPasteForm::Changes, onThePdp11, onThePdp11);
    for (const std::string& shell : kShells) {
        SCOPED_TRACE(shell);
        TShellRun run = StartShell(shell, paste.Paste, paste.OldMakefile);
        EXPECT_EQ(LastLine(run), kReplaced);
        // Exactly what a paste of the Makefile as it is there would have written.
        EXPECT_EQ(ReadFile(run.Makefile()), asOnThePdp11.NewMakefile);
        EXPECT_NE(ReadFile(run.Makefile()).find("DEFS=\t \t"), std::string::npos);
    }
}

TEST(PasteFormsTest, DamagedPasteKeepsTheOldMakefile) {
    for (const TPasteForm form : {TPasteForm::Checked, TPasteForm::Changes}) {
        const TExamplePaste example = ExamplePaste(form);
        const std::string& paste = example.Paste;
        // The text: the lines after the code and the line that stops it, which sed writes
        // into ovl.sh.
        const std::size_t text = paste.find('\n', paste.find("\n))')") + 1) + 1;
        const std::size_t end = paste.rfind("\n##") + 1;
        // The code that checks ovl.sh and runs it.
        const std::size_t finalLines = paste.find("opk='");
        struct TDamage {
            const char* Name;
            std::string Paste;
            std::string LastLine; // empty: any line but one that says "replaced"
        };
        const TDamage damages[] = {
            {"one character of the text", Lost(paste, text + 40, 1), kDamaged},
            {"a tab of the text", Lost(paste, paste.find('\t', text), 1), kDamaged},
            {"a line end of the text", Lost(paste, paste.find('\n', text + 100), 1), kDamaged},
            {"a run of 2", Lost(paste, text + 300, 2), kDamaged},
            {"a run of 60", Lost(paste, text + 500, 60), kDamaged},
            {"a run of 300", Lost(paste, text + 700, 300), kDamaged},
            {"the line before the text", Lost(paste, text - 2, 2), kDamaged},
            {"the text's last line", Lost(paste, end, paste.find('\n', end) - end), kDamaged},
            // The shell waits for the rest of the here-document and has run nothing.
            {"cut short in the text", paste.substr(0, text + 1000), ""},
            {"cut short in the last line", paste.substr(0, paste.rfind("esac") - 10), ""},
            {"the first characters", Lost(paste, 0, 3), ""},
            // No here-document, or none that ends before the case's end: the shell reads the
            // text as code, or finds no end, a syntax error either way.
            {"the text's here-document", Lost(paste, paste.find("<<\\P"), 1), ""},
            {"the delimiter after the text", Lost(paste, paste.rfind("\nP\n") + 1, 1), ""},
            // The code and its copies differ, and the case says so.
            {"the code's first line", Lost(paste, paste.find("ovl='") + 6, 1), kDamaged},
            // `opk` runs in the background and says that it is not found; the damaged line
            // comes after it.
            {"a job in the background", Replaced(paste, "\nopk='", "\nopk&'"), kDamaged},
            {"the runner", Lost(paste, paste.find("$ovl'") + 2, 1), ""},
            {"the sum's file", Lost(paste, paste.find("ovl.", finalLines) + 4, 1), kDamaged},
            {"the expected sum", Lost(paste, paste.find("in \"", finalLines) + 5, 1), kDamaged},
        };
        for (const std::string& shell : kShells) {
            for (const TDamage& damage : damages) {
                SCOPED_TRACE(shell + " " + FormName(form) + ": " + damage.Name);
                TShellRun run = StartShell(shell, damage.Paste, example.OldMakefile);
                const std::string printed = LastLine(run);
                EXPECT_EQ(ReadFile(run.Makefile()), example.OldMakefile);
                EXPECT_FALSE(fs::exists(run.Work() / "Makefile.old"));
                if (!damage.LastLine.empty()) {
                    EXPECT_EQ(printed, damage.LastLine);
                }
                EXPECT_EQ(printed.find("replaced"), std::string::npos) << printed;
            }
        }
    }
}

TEST(PasteFormsTest, ChangesRefuseAnotherMakefile) {
    const std::string example = ExampleText("Makefile");
    const std::pair<const char*, std::string> cases[] = {
        {"a line more before the section", "# a comment of the PDP-11's own\n" + example},
        {"another object file", Replaced(example, "kern_sig2.o", "kern_sig3.o")},
        {"no group section", "all:\n\techo no groups here\n"},
        {"empty", ""},
    };
    const TExamplePaste paste = ExamplePaste(TPasteForm::Changes);
    for (const std::string& shell : kShells) {
        for (const auto& [name, onThePdp11] : cases) {
            SCOPED_TRACE(shell + ": " + name);
            TShellRun run = StartShell(shell, paste.Paste, onThePdp11);
            EXPECT_EQ(LastLine(run), "this is not the Makefile that Ovlpack read: no group "
                                     "section at lines 40 to 63; Makefile unchanged");
            EXPECT_EQ(ReadFile(run.Makefile()), onThePdp11);
        }
    }
}

TEST(PasteFormsTest, RandomlyDamagedPastesNeverDamageTheMakefile) {
    struct TCase {
        const char* Name;
        TPasteForm Form;
        std::string OnThePdp11; // empty: the Makefile that Ovlpack read
    };
    const TCase cases[] = {
        {"checked", TPasteForm::Checked, ""},
        {"changes", TPasteForm::Changes, ""},
        // Nothing but the old Makefile may stand there afterwards.
        {"changes, another Makefile", TPasteForm::Changes,
         "# a line of its own\n" + ExampleText("Makefile")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TExamplePaste paste = ExamplePaste(c.Form);
        const std::string old = c.OnThePdp11.empty() ? paste.OldMakefile : c.OnThePdp11;
        const std::string replacedBy = c.OnThePdp11.empty() ? paste.NewMakefile : old;
        // Seeded, so that a failure comes again: one run lost, mostly short, anywhere, or the
        // paste cut short.
        TTestRandom random(22);
        constexpr int kPastesPerShell = 150;
        constexpr std::size_t kAtOnce = 16;
        const int size = int(paste.Paste.size());
        std::vector<std::pair<std::string, TShellRun>> running;
        int replaced = 0;
        const auto finishAll = [&] {
            for (auto& [damaged, run] : running) {
                EXPECT_NE(LastLine(run), kDidNotEnd) << damaged;
                const std::string now = ReadFile(run.Makefile());
                const fs::path kept = fs::temp_directory_path() / "ovlpack-damaged-paste";
                if (now != old && now != replacedBy) {
                    WriteFile(kept, damaged);
                    ADD_FAILURE() << "a damaged Makefile after the paste (kept in " << kept.string()
                                  << ")";
                }
                replaced += now != old;
            }
            running.clear();
        };
        for (const std::string& shell : kShells) {
            for (int i = 0; i < kPastesPerShell; ++i) {
                const int position = random.Bounded(size);
                const int lengths[] = {1, 2, random.Bounded(2, 301), size};
                const std::string damaged = Lost(paste.Paste, std::size_t(position),
                                                 std::size_t(lengths[random.Bounded(4)]));
                running.emplace_back(damaged, StartShell(shell, damaged, old));
                if (running.size() == kAtOnce)
                    finishAll();
            }
        }
        finishAll();
        // Most runs hit the text or the commands that matter; few leave the result intact.
        EXPECT_LT(replaced, kPastesPerShell);
    }
}

TEST(PasteFormsTest, LinesFitTheTerminalDriver) {
    // The driver keeps at most 255 characters that no program has read yet, a line's end
    // included.
    for (const TPasteForm form : {TPasteForm::Checked, TPasteForm::Changes}) {
        SCOPED_TRACE(FormName(form));
        const std::string paste = ExamplePaste(form).Paste;
        std::size_t start = 0;
        for (auto end = paste.find('\n'); end != std::string::npos;
             start = end + 1, end = paste.find('\n', start))
            EXPECT_LE(end - start + 1, 255u) << paste.substr(start, end - start);
    }
}

TEST(PasteFormsTest, RefusedWhere2_11BsdCannotTakeIt) {
    const std::string example = ExampleText("Makefile");
    // Every line that ed reads takes its length and a NUL, rounded up to 4 bytes: 2,800 lines
    // of 48 characters are 134,400 bytes of ed's 130,560.
    std::string comments;
    for (int i = 0; i < 2800; ++i)
        comments += std::string(47, '#') + '\n';
    const std::pair<std::string, std::string> cases[] = {
        {Replaced(example, "OPTS=\t", "OPTS=\t" + std::string(253, 'x')),
         "line 1 of the new Makefile is 278 characters long"},
        {Replaced(example, "#\tLAB73", comments + "#\tLAB73"),
         "the Makefile is too large for 2.11BSD's ed"},
    };
    for (const auto& [makefile, message] : cases) {
        SCOPED_TRACE(message);
        for (const TPasteForm form : {TPasteForm::Checked, TPasteForm::Changes}) {
            try {
                ExamplePaste(form, makefile, makefile);
                ADD_FAILURE() << "no error";
            } catch (const Exception& error) {
                const std::string text = StdText(error.Message());
                EXPECT_EQ(text.rfind(message, 0), 0u) << text;
                EXPECT_NE(text.find("plain paste"), std::string::npos) << text;
            }
        }
        // The plain paste stays as it is.
        EXPECT_FALSE(ExamplePaste(TPasteForm::Plain, makefile, makefile).Paste.empty());
    }
}

} // namespace
