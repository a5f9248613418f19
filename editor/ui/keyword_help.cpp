/*
 * Loads keyword help from a file and keeps each entry line whole. The file is decoded as UTF-8
 * when that works and through ToQt otherwise. Lookup scans the entries in order on every call.
 * WordAtPosition cuts out the word at a text-box position for that lookup.
 */
#include "editor/ui/keyword_help.h"

#include "editor/ui/qt_text.h"

#include <QFile>
#include <QStringDecoder>

namespace kiln::ui {
namespace {

// Line ends are not in this set; WordAtPosition turns them into blanks before testing.
bool IsDelimiter(QChar c) {
    static const QString kDelimiters = QStringLiteral("():=+-*/<>!&,[] \t'");
    return kDelimiters.contains(c);
}

QString DecodeFile(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // One invalid UTF-8 sequence sends the whole file through ToQt; a partly valid decode is
    // thrown away.
    if (!utf8.hasError()) return text;
    return ToQt(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace

void KeywordHelp::Load(const std::filesystem::path& file) {
    lines_.clear();
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) return;
    LoadText(DecodeFile(in.readAll()));
}

void KeywordHelp::LoadText(const QString& text) {
    lines_.clear();
    QString plain = text;
    // Turns CRLF into LF so lines split on one character; trimming afterwards also drops a lone
    // CR.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& raw : plain.split(QLatin1Char('\n'))) {
        QString line = raw.trimmed();
        // Comments are tested after trimming, so an indented "//" line is still a comment.
        if (!line.startsWith(QLatin1String("//")) && line.contains(QLatin1Char('|'))) {
            lines_.append(line);
        }
    }
}

// Lower-cases only the keyword, so `word` must already be lower-case, as WordAtPosition returns
// it; the first matching line wins over later duplicates.
QString KeywordHelp::Lookup(const QString& word) const {
    for (const QString& line : lines_) {
        qsizetype bar = line.indexOf(QLatin1Char('|'));
        if (line.left(bar).toLower() == word) return line.mid(bar + 1);
    }
    return {};
}

// For the text "a=b" the padded string is " a=b ". Position 2 moves end to 3 (the '=') and start
// to 1 (the blank), giving mid(1, 1) = "a". Position 3 sits on '=', so start equals end and the
// result is empty.
QString WordAtPosition(const QString& text, int pos) {
    // Every line between blanks: a line end becomes two blanks, and the
    // 1-based position of the caret plus one is the character before it.
    QString s = QLatin1Char(' ') + text + QLatin1Char(' ');
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    auto at = [&](int p) { return p >= 1 && p <= s.size() && IsDelimiter(s.at(p - 1)); };
    if (pos < 1 || pos > s.size()) return {};
    int end = pos;
    while (end <= s.size() && !at(end))
        ++end;
    int start = pos;
    while (start >= 1 && !at(start))
        --start;
    if (start >= end) return {};
    return s.mid(start, end - start - 1).toLower();
}

} // namespace kiln::ui
