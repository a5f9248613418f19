// A box for a whole number in the options dialog: it takes digits only,
// selects its whole text when it gets the focus, and reports each value
// typed that is neither 0 nor empty (such a value keeps the previous one).
#pragma once

#include <QLineEdit>

namespace orb::ui {

class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    // `digits`: how long a number the box takes.
    NumberBox(int digits, QWidget* parent = nullptr);

    void ShowValue(int value);

signals:
    void ValueEntered(int value);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace orb::ui
