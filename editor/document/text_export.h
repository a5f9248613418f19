// The two plain-text forms of a game: the readable report, meant for reading
// and printing, and the SCRIBE text, in which every location is one block of
// script code that the SCRIBE import reads back.
#pragma once

#include "editor/document/editor_frontend.h"
#include "editor/document/game_document.h"
#include "gamefile/text_file.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace kiln {

// Told after each location how many have been written.
using LocationProgress = std::function<void(size_t)>;

std::string ReadableText(std::span<const Location> locations,
                         const LocationProgress& progress = nullptr);
std::string ScribeText(std::span<const Location> locations,
                       const LocationProgress& progress = nullptr);

// Write the document, in the order of its location list, to exactly `path`
// (the dialog's caller adds ".txt", see WithExtension). Neither the
// document's path nor its unsaved-changes flag changes.
bool ExportReadableText(GameDocument& document, EditorFrontend& frontend,
                        const std::filesystem::path& path);
bool ExportScribeText(GameDocument& document, EditorFrontend& frontend,
                      const std::filesystem::path& path);

// Either export in either encoding: Windows-1251 (what the two above write)
// is what the old tools read; UTF-8 is offered for today's.
enum class TextForm { Readable, Scribe };
bool ExportTextFile(TextForm form, GameDocument& document, EditorFrontend& frontend,
                    const std::filesystem::path& path, gamefile::TextEncoding encoding);

} // namespace kiln
