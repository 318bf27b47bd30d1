/*
 * Turns the page's texts into engine input, and the engine's results or errors into JSON
 * documents. The three answer functions run their work inside Answered, which turns the engine's
 * exceptions and a lack of memory into an `error` member. The largest of them, GenerateAnswer,
 * cuts the texts into lines, runs the request once and builds the paste forms, the badge and the
 * overlay map from that one result. Nothing is kept between calls: the Makefile and the request
 * are made anew each time.
 */
#include "PageCalls.h"

#include "Capture.h"
#include "Defaults.h"
#include "Exception.h"
#include "JsonWriter.h"
#include "MakefileReader.h"
#include "OverlayMapModel.h"
#include "PasteForms.h"
#include "Request.h"
#include "Utf8.h"

#include <chrono>
#include <new>

namespace {

using Object = TJsonValue::Object;
using List = TJsonValue::List;

/// The error box of `message` and `hint`, as the window shows it.
TJsonValue ErrorBox(std::string_view message, const std::string& hint = {}) {
    // Without a hint the member is still there, as an empty text, so a reader of the box finds the
    // same two members in either case.
    return Object{{"text", ErrorBoxText(message)}, {"hint", hint}};
}

/// Runs `call`, which gives its answer; what it raises is answered as `{"error": ...}`, with
/// `failure`'s members beside it.
template <typename Call> std::string Answered(Call&& call, Object failure = {}) {
    try {
        // The document is written inside the try, so an exception raised while the JSON is made is
        // answered as well. On success `failure` is dropped, and its members do not appear.
        return JsonDocument(call());
    } catch (const TPackingFailure& error) {
        // A packing failure has its hint worked out from the failure; other engine errors bring
        // their own.
        failure.emplace_back("error", ErrorBox(error.Message(), PackingFailureHint(error)));
    } catch (const Exception& error) {
        failure.emplace_back("error", ErrorBox(error.Message(), error.Hint()));
    } catch (const std::bad_alloc&) {
        // The batch command's words for it.
        failure.emplace_back("error", ErrorBox("out of memory"));
    }
    return JsonDocument(failure);
}

List Texts(const std::vector<std::string>& texts) {
    return List(texts.begin(), texts.end());
}

/// The result in `form`, its information line, or why either cannot be made.
TJsonValue ShownForm(TPasteForm form, const TMakefile& makefile, const TRequestResult& result,
                     const TextLines& makefileLines) {
    // An error is caught here, not left to Answered, so that one form that cannot be made does not
    // cost the page the other forms, the badge and the map. Either `text` or `failure` is filled,
    // and the other keeps its default value.
    TextLines lines;
    TJsonValue text;
    TJsonValue failure;
    try {
        lines = PasteLines(form, result.Generate.Lines, makefile, makefileLines);
        text = JoinLines(lines, "\n");
    } catch (const Exception& error) {
        failure = ErrorBox(error.Message());
    }
    // Tried apart from the text, so each can fail alone. If PasteLines raised, `lines` is still
    // empty and the information is made for 0 lines.
    TJsonValue information;
    TJsonValue informationFailure;
    try {
        information = ResultInformation(makefile, result, std::ssize(lines));
    } catch (const Exception& error) {
        informationFailure = ErrorBox(error.Message());
    }
    return Object{{"text", text},
                  {"failure", failure},
                  {"information", information},
                  {"informationFailure", informationFailure}};
}

const char* LevelName(TResultLevel level) {
    switch (level) {
    case TResultLevel::Fine:
        return "fine";
    case TResultLevel::Warnings:
        return "warnings";
    case TResultLevel::Refused:
        return "refused";
    }
    // Reached only by a value that is none of the enumerators; a new level needs its own case
    // above, or it would be reported as "fine".
    return "fine";
}

const char* SegmentKindName(TMapSegment::SegmentKind kind) {
    switch (kind) {
    case TMapSegment::ObjectFile:
        return "object";
    case TMapSegment::ConfGroup:
        return "conf";
    case TMapSegment::Enlargement:
        return "enlargement";
    case TMapSegment::Thunks:
        return "thunks";
    }
    return "object";
}

TJsonValue MapRows(const TOverlayMap& map) {
    List rows;
    for (const TMapRow& row : map.Rows) {
        List segments;
        for (const TMapSegment& segment : row.Segments)
            segments.emplace_back(Object{{"name", segment.Name},
                                         {"size", segment.Size},
                                         {"kind", SegmentKindName(segment.Kind)},
                                         {"moved", segment.Moved},
                                         {"from", segment.From},
                                         {"pinned", segment.Pinned},
                                         {"toolTip", SegmentToolTip(segment)}});
        rows.emplace_back(Object{{"name", row.Name},
                                 {"effective", row.Effective},
                                 {"limit", row.Limit},
                                 {"drawingLimit", row.DrawingLimit},
                                 {"minimum", row.Minimum},
                                 {"toolTip", RowToolTip(row)},
                                 {"segments", std::move(segments)}});
    }
    return rows;
}

TJsonValue Map(const TOverlayMap& map) {
    return Object{{"rows", MapRows(map)},
                  {"packing", map.Packing},
                  {"moves", Texts(map.Moves)},
                  {"warnings", Texts(map.Warnings)}};
}

} // namespace

TextLines AreaLines(std::string_view text) {
    TextLines lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(FirstCharacters(text.substr(0, end), kMaxAreaLineLength));
        // The last line may have no break: `end` is then npos, and npos + 1 would wrap to 0,
        // remove nothing and loop for ever, so the whole rest goes instead. For "a\n\nb" the rest
        // runs "a\n\nb", "\nb", "b", empty, which gives the lines "a", "" and "b".
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::string ReadMakefileAnswer(std::string_view text) {
    return Answered([&] {
        // The Makefile is parsed only for the errors that this raises, and is then thrown away;
        // GenerateAnswer parses nothing left over from here.
        TMakefile makefile;
        ParseMakefile(makefile, AreaLines(text));
        return Object{};
    });
}

std::string SplitCaptureAnswer(std::string_view text) {
    return Answered([&] {
        const std::optional<TCapture> capture = SplitCapture(SplitLines(text));
        if (!capture)
            return Object{{"capture", nullptr}};
        return Object{{"capture", Object{{"makefile", JoinLines(capture->MakefileLines, "\n")},
                                         {"listing", JoinLines(capture->ListingLines, "\n")},
                                         {"doubts", Texts(capture->Doubts)}}}};
    });
}

std::string GenerateAnswer(const TPageRequest& page) {
    // Handed to Answered as the members that go beside an error, so a successful answer carries no
    // `outdated`.
    const Object outdated{
        {"text", kOutdatedStateText}, {"toolTip", kOutdatedStateToolTip}, {"mark", kOutdatedMark}};
    return Answered(
        [&] {
            TRequest request;
            // The time limit covers the whole request, as in the batch command.
            request.Pack.Started = std::chrono::steady_clock::now();
            request.MakefileLines = AreaLines(page.MakefileText);
            request.ListingLines = AreaLines(page.ListingText);
            // Passed on as typed: a text that is no number, such as "4 200", ends as an error
            // answer.
            request.EnlargementText = page.EnlargementText;
            request.CaptureDoubts = page.CaptureDoubts;
            if (page.FewestMoves)
                request.Pack.Strategy = TPackStrategy::FewestMoves;
            TMakefile makefile;
            const TRequestResult result = RunRequest(makefile, request);
            // The entries carry no name of their form, so their order (plain, checked, changes) is
            // all that tells them apart. They are made after the run because they need its result,
            // and the Makefile lines once more.
            List forms;
            for (const TPasteForm form :
                 {TPasteForm::Plain, TPasteForm::Checked, TPasteForm::Changes})
                forms.push_back(ShownForm(form, makefile, result, request.MakefileLines));
            const TPackSummary& summary = result.Summary;
            return Object{{"forms", std::move(forms)},
                          {"state", Object{{"text", ResultStateText(summary)},
                                           {"toolTip", ResultStateToolTip(summary)},
                                           {"level", LevelName(ResultLevel(summary))}}},
                          {"map", Map(BuildOverlayMap(summary))}};
        },
        Object{{"outdated", outdated}});
}
