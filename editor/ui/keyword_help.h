// Keyword help: a short description of the language's statements and
// functions, read from "syntax.txt" beside the program, shown in the status
// label for the word at the caret or under the mouse.
//
// The file has one entry a line: the keyword, "|" and the help text. Lines
// beginning with "//" are comments, lines without "|" are ignored. The file
// may be written in UTF-8 or in Windows-1251.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

namespace kiln::ui {

inline constexpr char kSyntaxFileName[] = "syntax.txt";

class KeywordHelp {
public:
    // Replaces the entries by those of the file; a file that cannot be read
    // leaves no entries, and no help is shown.
    void Load(const std::filesystem::path& file);
    void LoadText(const QString& text);

    bool Empty() const { return lines_.isEmpty(); }
    // The help text of the first entry whose keyword equals the word
    // ignoring case; empty when the word is not a keyword.
    QString Lookup(const QString& word) const;

private:
    QStringList lines_;
};

// The word around a position of a text box, lower-cased: `pos` is 1-based
// and counts the character just before the caret when it is the caret's
// position plus one. Words are cut at the delimiters of the language
// ( ) : = + - * / < > ! & , [ ] blank, tab and apostrophe, and at line ends;
// the double quote belongs to a word. Empty when the position holds a
// delimiter.
QString WordAtPosition(const QString& text, int pos);

} // namespace kiln::ui
