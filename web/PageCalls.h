#pragma once

// The page's calls into the engine: what the window's handlers do, with the texts of the page's
// areas going in and JSON coming out, for the page's script to show as it stands.

#include "TextLines.h"

#include <string>
#include <string_view>
#include <vector>

/// The lines of a text area's `text`, its lines separated by LF, as the readers take them: the
/// break after the last line opens no further line, and each line is cut to its first
/// kMaxAreaLineLength characters, as the window cuts them.
TextLines AreaLines(std::string_view text);

/// Reads the Makefile `text` as the window does on every change of it: `{}`, or `{"error":
/// {"text", "hint"}}` with the error box's text and hint.
std::string ReadMakefileAnswer(std::string_view text);

/// Finds the Makefile and the listing in `text` as a pasted capture: `{"capture": null}` when
/// it holds no capture, else `{"capture": {"makefile", "listing", "doubts"}}`, each part the text
/// of its area and the doubts of its split.
std::string SplitCaptureAnswer(std::string_view text);

/// What "Generate" takes from the page.
struct TPageRequest {
    std::string MakefileText;
    std::string ListingText;
    std::string EnlargementText;
    bool FewestMoves = false;
    /// Where the split of the capture that gave the two texts is in doubt.
    std::vector<std::string> CaptureDoubts;
};

/// Runs "Generate" as the window does. On success `{"forms", "state", "map"}`: every paste form
/// (plain, checked, changes) as `{"text", "failure", "information", "informationFailure"}`,
/// each failure an error box's `{"text", "hint"}` or null; the badge as `{"text", "toolTip",
/// "level"}` (level "fine", "warnings" or "refused"); the overlay map with `rows` of
/// `segments`, `packing`, `moves` and `warnings`. On failure `{"error", "outdated"}`: the error
/// box, and the badge and the mark of a result of an earlier input.
std::string GenerateAnswer(const TPageRequest& request);
