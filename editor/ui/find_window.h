// The find window "frmFind": a text and where to start. It stays above the
// other windows and is only hidden by "Закрыть", so the text and the choice
// survive until the next search.
#pragma once

#include "editor/document/find.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace kiln::ui {

class FindWindow : public QDialog {
    Q_OBJECT
public:
    explicit FindWindow(QWidget* parent = nullptr);

    QLineEdit* Text() const { return txtFind_; }
    FindOrigin Origin() const;
    void SetOrigin(FindOrigin origin);

signals:
    void Search(const QString& text, FindOrigin origin);

private:
    QLineEdit* txtFind_;
    QRadioButton* optFromSel_;
    QRadioButton* optFromSelNext_;
    QRadioButton* optAll_;
};

} // namespace kiln::ui
