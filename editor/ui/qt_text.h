// The window boundary of the editor's texts: the document holds Windows-1251
// with CR LF line ends, the windows hold QString with "\n".
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kiln::ui {

QString ToQt(std::string_view cp1251);
std::string FromQt(const QString& text);

} // namespace kiln::ui
