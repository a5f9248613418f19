/*
 * Converts text in both directions between Windows-1251 with CR LF and QString with LF.
 */
#include "editor/ui/qt_text.h"

#include "gamefile/cp1251.h"

namespace kiln::ui {

QString ToQt(std::string_view cp1251) {
    QString text = QString::fromStdString(gamefile::Utf8FromCp1251(cp1251));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string FromQt(const QString& text) {
    QString crlf = text;
    crlf.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Collapsing CR LF before expanding every LF keeps existing pairs from doubling: "a\r\nb"
    // becomes "a\nb" and then "a\r\nb".
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return gamefile::Cp1251FromUtf8(crlf.toStdString());
}

} // namespace kiln::ui
