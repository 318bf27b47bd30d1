#pragma once

#include "CliSynopsis.h"
#include "Defaults.h"
#include "PasteForms.h"

#include <chrono>
#include <string>
#include <vector>

/// What the command line of `ovlpack-cli` asks for. Every text is as the command line gave
/// it, byte for byte.
struct CliOptions {
    /// The enlargement as typed; converted like the window's edit box.
    std::string Enlargement = std::to_string(kDefaultEnlargement);
    /// Where the new Makefile goes; empty (not given) or "-" for standard output.
    std::string OutputPath;
    /// Whether the output is a text to paste at the PDP-11's shell prompt, and in which form.
    bool Paste = false;
    TPasteForm PasteForm = TPasteForm::Plain;
    /// Packs with the exact search for the fewest moves instead of the rules.
    bool FewestMoves = false;
    /// How long the search for the fewest moves may take.
    std::chrono::milliseconds TimeLimit = kDefaultSearchTime;
    /// Object files that stay in their groups for this run, beside the Makefile's pin lines.
    std::vector<std::string> Keep;
    bool Report = false;
    bool JsonReport = false;
    /// Prints no warnings and no hint after a successful run.
    bool Quiet = false;
    bool Help = false;
    bool Version = false;
    /// The Makefile and the size listing; "-" stands for standard input.
    std::string MakefilePath;
    std::string ListingPath;
    /// The one operand that holds both, Makefile and listing; empty when two were given.
    std::string CapturePath;
};

/// The outcome of reading a command line: the options, or what is wrong with it.
struct CliParse {
    CliOptions Options;
    /// Empty when the command line is usable.
    std::string Error;
};

/// Reads `arguments` (without the program name). A value may follow its option as the next
/// argument, whatever it begins with, or stand after "=" or directly after the letter of the
/// short form; short options without a value may be written together ("-qv"). "--" ends the
/// options; "-" is an operand.
CliParse ParseCliArguments(const std::vector<std::string>& arguments);

/// The text of `--help`: the synopsis, what the command does, and every option that
/// `ParseCliArguments` reads with its description.
std::string CliUsage();
