#pragma once

// Helpers for the tests of the model: a compact way to write a model down and to read it back.

#include "MakefileU.h"
#include "MessageOf.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fixture {

/// The parts of `text` between the `separator` characters, empty ones too.
inline std::vector<std::string_view> PartsOf(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

/// The words of `text` between white space.
inline std::vector<std::string_view> WordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < text.size()) {
        while (i < text.size() && blank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !blank(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

/// The whole number that `text` is; 0 when it is none.
inline std::int32_t NumberOf(std::string_view text) {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

/// Builds a model from a compact text: groups separated by "|", each "NAME: file=size ...", or
/// "file=size:symbols" for a file with global text symbols. "NAME:" alone is a group without
/// object files. The layout built is the layout as read: its thunks are ThunkBytesAsRead.
inline void Build(TMakefile& makefile, std::string_view groups, std::int32_t enlargement = 4200) {
    makefile.Clear();
    for (const std::string_view group : PartsOf(groups, '|')) {
        const std::vector<std::string_view> words = WordsOf(group);
        std::string name(words.empty() ? std::string_view() : words[0]);
        if (!name.empty())
            name.pop_back();
        makefile.Overlays.push_back(std::make_unique<TOverlay>(name));
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::vector<std::string_view> pair = PartsOf(words[i], '=');
            const std::vector<std::string_view> figures =
                PartsOf(pair.size() > 1 ? pair[1] : std::string_view(), ':');
            makefile
                .AddObjectFile(*makefile.Overlays.back(), std::string(pair[0]),
                               NumberOf(figures[0]))
                ->GlobalTextSymbols = figures.size() > 1 ? NumberOf(figures[1]) : 0;
        }
    }
    makefile.Enlargement = enlargement;
    makefile.ThunkBytesAsRead = makefile.ThunkBytes();
}

/// A size listing that names every object file of `makefile` once, with its size.
inline TextLines FullListing(const TMakefile& makefile) {
    TextLines listing{"text data bss dec hex"};
    for (const auto& objectFile : makefile.ObjectFiles)
        listing.push_back(std::to_string(objectFile->TextSize) + " 0 0 0 0 " + objectFile->Name);
    return listing;
}

/// The groups of `makefile` in the same compact form, without sizes.
inline std::string Layout(const TMakefile& makefile) {
    std::vector<std::string> groups;
    for (const auto& overlay : makefile.Overlays) {
        std::string group = overlay->Name + ':';
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            group += ' ' + objectFile->Name;
        groups.push_back(group);
    }
    return Joined(groups, " | ");
}

} // namespace fixture
