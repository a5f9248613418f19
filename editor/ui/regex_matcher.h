// "Регулярное выражение" of the find window: occurrences of a pattern as
// QRegularExpression reads it, in the document's Windows-1251 texts. The
// replacement may bring back what the pattern's groups caught: \0 is the
// whole occurrence, \1 to \9 the groups, \\ a backslash.
#pragma once

#include "editor/document/find.h"

#include <QRegularExpression>
#include <QString>
#include <string>

namespace kiln::ui {

class RegexMatcher : public TextMatcher {
public:
    RegexMatcher(const QString& pattern, const QString& replacement, MatchOptions options);

    // Empty for a pattern that compiles, else what is wrong with it.
    QString Error() const;
    std::optional<TextMatch> Next(std::string_view text, size_t from) const override;

private:
    QString Expanded(const QRegularExpressionMatch& match) const;

    QRegularExpression regex_;
    QString replacement_;
    // What the pattern is wrapped in before the author's text starts.
    qsizetype prefixLength_ = 0;
    // The last text searched, as QString: a text is searched from occurrence
    // to occurrence and converted once.
    mutable std::string lastText_;
    mutable QString converted_;
};

} // namespace kiln::ui
