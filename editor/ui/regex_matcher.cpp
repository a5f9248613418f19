#include "editor/ui/regex_matcher.h"

#include "gamefile/cp1251.h"

#include <algorithm>

namespace kiln::ui {
namespace {

// Every Windows-1251 byte is one UTF-16 unit, so offsets carry over as they
// are. Line breaks stay CR LF, as in the document.
QString Converted(std::string_view text) {
    QString converted(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    for (size_t i = 0; i < text.size(); ++i)
        converted[static_cast<qsizetype>(i)] = QChar(
            static_cast<char16_t>(gamefile::CodePointOf(static_cast<unsigned char>(text[i]))));
    return converted;
}

std::string Cp1251(const QString& text) {
    return gamefile::Cp1251FromUtf8(text.toStdString());
}

} // namespace

RegexMatcher::RegexMatcher(const QString& pattern, const QString& replacement, MatchOptions options)
    : replacement_(replacement) {
    // Words of any alphabet: \w, \b and the whole-word test know Cyrillic.
    // ^ and $ are the ends of each line, and a line ends at CR LF as the
    // game's texts end them.
    QRegularExpression::PatternOptions flags =
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption;
    if (!options.matchCase) flags |= QRegularExpression::CaseInsensitiveOption;
    QString prefix = QStringLiteral("(*ANYCRLF)");
    QString suffix;
    if (options.wholeWords) {
        prefix += QStringLiteral("(?<!\\w)(?:");
        suffix = QStringLiteral(")(?!\\w)");
    }
    prefixLength_ = prefix.size();
    regex_.setPattern(prefix + pattern + suffix);
    regex_.setPatternOptions(flags);
}

QString RegexMatcher::Error() const {
    if (regex_.isValid()) return {};
    return QStringLiteral("%1 (позиция %2)")
        .arg(regex_.errorString())
        .arg(std::max<qsizetype>(0, regex_.patternErrorOffset() - prefixLength_));
}

std::optional<TextMatch> RegexMatcher::Next(std::string_view text, size_t from) const {
    if (!regex_.isValid()) return std::nullopt;
    if (text != lastText_) {
        lastText_ = text;
        converted_ = Converted(text);
    }
    auto offset = static_cast<qsizetype>(from);
    while (offset <= converted_.size()) {
        QRegularExpressionMatch match = regex_.match(converted_, offset);
        if (!match.hasMatch()) return std::nullopt;
        // An empty occurrence can be neither shown nor replaced.
        if (match.capturedLength() > 0) {
            return TextMatch{static_cast<size_t>(match.capturedStart()),
                             static_cast<size_t>(match.capturedLength()), Cp1251(Expanded(match))};
        }
        offset = match.capturedStart() + 1;
    }
    return std::nullopt;
}

QString RegexMatcher::Expanded(const QRegularExpressionMatch& match) const {
    QString expanded;
    for (qsizetype i = 0; i < replacement_.size(); ++i) {
        QChar c = replacement_[i];
        if (c == QLatin1Char('\\') && i + 1 < replacement_.size()) {
            QChar next = replacement_[i + 1];
            if (next.isDigit()) {
                expanded += match.captured(next.digitValue());
                ++i;
                continue;
            }
            if (next == QLatin1Char('\\')) {
                expanded += next;
                ++i;
                continue;
            }
        }
        expanded += c;
    }
    return expanded;
}

} // namespace kiln::ui
