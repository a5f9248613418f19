#include "editor/document/text_export.h"

#include "editor/document/progress.h"
#include "editor/document/texts.h"
#include "gamefile/file_io.h"
#include "gamefile/text_file.h"
#include "gamefile/text_lines.h"

namespace kiln {
using namespace gamefile::literals;

namespace {

const std::string kNameHeading = "Название локации: "_cp;
const std::string kDescriptionHeading = "Описание локации:"_cp;
const std::string kVisitHeading = "Выполнить при посещении:"_cp;
const std::string kActionsHeading = "Действия на локации:"_cp;
const std::string kEndOfLocation = "------------ Конец Локации ---------------"_cp;

void Line(std::string& out, std::string_view text) {
    out += text;
    out += gamefile::kCrLf;
}

// The lines of a text: none for an empty text, else its CR LF pieces (a text
// ending in CR LF has a last, empty piece).
std::vector<std::string_view> LinesOf(std::string_view text) {
    if (text.empty()) return {};
    return gamefile::SplitCrLf(text);
}

void IndentedLines(std::string& out, std::string_view text, std::string_view indent) {
    for (std::string_view line : LinesOf(text)) {
        out += indent;
        Line(out, line);
    }
}

void UnchangedLines(std::string& out, std::string_view text) {
    IndentedLines(out, text, "");
}

// A text inside apostrophes, its own apostrophes doubled.
std::string QuotedScript(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

void ReadableLocation(std::string& out, const Location& location) {
    std::string heading = kNameHeading + location.name;
    Line(out, heading);
    Line(out, std::string(heading.size(), '~'));
    Line(out, kDescriptionHeading);
    Line(out, "");
    IndentedLines(out, location.description, "\t");
    Line(out, "");
    Line(out, kVisitHeading);
    IndentedLines(out, location.visit, "\t");
    Line(out, "");
    Line(out, kActionsHeading);
    for (const LocationAction& action : location.actions) {
        if (action.name.empty()) continue;
        Line(out, "\t" + action.name + ":");
        IndentedLines(out, action.reaction, "\t\t");
    }
    Line(out, "");
    Line(out, kEndOfLocation);
    Line(out, "");
}

void ScribeLocation(std::string& out, const Location& location) {
    Line(out, "#" + location.name);
    std::vector<std::string_view> description = LinesOf(location.description);
    for (size_t i = 0; i < description.size(); ++i) {
        bool last = i + 1 == description.size();
        Line(out, (last ? "*P " : "*PL ") + QuotedScript(description[i]));
    }
    Line(out, "");
    for (const LocationAction& action : location.actions) {
        if (action.name.empty()) continue;
        Line(out, "ACT " + QuotedScript(action.name) + ":");
        UnchangedLines(out, action.reaction);
        Line(out, "END");
    }
    UnchangedLines(out, location.visit);
    Line(out, kEndOfLocation);
    Line(out, "");
}

std::string BuildText(std::span<const Location> locations, const LocationProgress& progress,
                      void (*writeLocation)(std::string&, const Location&)) {
    std::string out;
    for (size_t i = 0; i < locations.size(); ++i) {
        writeLocation(out, locations[i]);
        if (progress) progress(i + 1);
    }
    return out;
}

bool Export(GameDocument& document, EditorFrontend& frontend, const std::filesystem::path& path,
            gamefile::TextEncoding encoding,
            std::string (*build)(std::span<const Location>, const LocationProgress&)) {
    size_t count = document.LocationCount();
    std::string text = build(document.Locations(), [&](size_t done) {
        ReportProgress(frontend, done, count, texts::kSavedProgress);
    });
    if (!gamefile::WriteFileAtomically(path, gamefile::EncodeTextFile(text, encoding))) {
        ReportFailure(frontend, texts::kSaveFailed);
        return false;
    }
    frontend.ShowStatus(texts::kSaved);
    return true;
}

} // namespace

std::string ReadableText(std::span<const Location> locations, const LocationProgress& progress) {
    return BuildText(locations, progress, ReadableLocation);
}

std::string ScribeText(std::span<const Location> locations, const LocationProgress& progress) {
    return BuildText(locations, progress, ScribeLocation);
}

bool ExportReadableText(GameDocument& document, EditorFrontend& frontend,
                        const std::filesystem::path& path) {
    return Export(document, frontend, path, gamefile::TextEncoding::Cp1251, ReadableText);
}

bool ExportScribeText(GameDocument& document, EditorFrontend& frontend,
                      const std::filesystem::path& path) {
    return Export(document, frontend, path, gamefile::TextEncoding::Cp1251, ScribeText);
}

bool ExportTextFile(TextForm form, GameDocument& document, EditorFrontend& frontend,
                    const std::filesystem::path& path, gamefile::TextEncoding encoding) {
    return Export(document, frontend, path, encoding,
                  form == TextForm::Scribe ? ScribeText : ReadableText);
}

} // namespace kiln
