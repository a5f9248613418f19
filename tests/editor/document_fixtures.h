// Small documents for the editor's tests, given in UTF-8.
#pragma once

#include "editor/document/game_document.h"
#include "support/game_builder.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

// Replaces the document by these locations (texts in UTF-8, "\n" for CR LF).
void Fill(kiln::GameDocument& document, std::initializer_list<LocationSpec> locations);

// The names of the locations in the list's order, in UTF-8, and the texts
// the list shows for them.
std::vector<std::string> ListNames(const kiln::GameDocument& document);
std::vector<std::string> EntryTexts(const kiln::GameDocument& document);

// A Windows-1251 text of the document as UTF-8, CR LF kept.
std::string Utf8(const std::string& cp1251);

} // namespace testing_support
