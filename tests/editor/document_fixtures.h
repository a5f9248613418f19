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

// The names of the list, and of the table in its own order, in UTF-8.
std::vector<std::string> ListNames(const kiln::GameDocument& document);
std::vector<std::string> TableNames(const kiln::GameDocument& document);

// A Windows-1251 text of the document as UTF-8, CR LF kept.
std::string Utf8(const std::string& cp1251);

} // namespace testing_support
