/*
 * A digits-only line edit holding at most `digits` characters; each user edit whose text reads as
 * a nonzero number emits ValueEntered, and gaining focus selects all the text.
 */
#include "player/ui/number_box.h"

#include <QRegularExpressionValidator>
#include <QTimer>
#include <cmath>

namespace orb::ui {

NumberBox::NumberBox(int digits, QWidget* parent) : QLineEdit(parent) {
    setMaxLength(digits);
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        // An emptied field reads as 0 and emits nothing, as does "00".
        int value = static_cast<int>(std::lround(text.toDouble()));
        if (value != 0) emit ValueEntered(value);
    });
}

// setText raises no textEdited, so showing a value emits no ValueEntered.
void NumberBox::ShowValue(int value) {
    setText(QString::number(value));
}

void NumberBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the click that brought the focus has placed the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

} // namespace orb::ui
