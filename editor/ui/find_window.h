// The find window "frmFind": a text, what to replace it with, how to match
// it, where to look and where to start. "Начать" goes to the next location
// that holds the text; "Найти все" lists every occurrence with its location,
// text and line, and a click on a row opens it; "Заменить" replaces the
// occurrence of the selected row and goes on to the next, "Заменить все"
// replaces them all. The window stays above the other windows and is only
// hidden by "Закрыть", so everything in it survives until the next search.
#pragma once

#include "editor/document/find.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace kiln::ui {

class FindWindow : public QDialog {
    Q_OBJECT
public:
    explicit FindWindow(QWidget* parent = nullptr);

    QLineEdit* Text() const { return txtFind_; }
    QLineEdit* ReplaceText() const { return txtReplace_; }
    FindOrigin Origin() const;
    void SetOrigin(FindOrigin origin);
    MatchOptions Options() const;
    bool RegularExpression() const;
    FindScope Scope() const;

    QListWidget* Results() const { return lstFound_; }
    QLabel* Status() const { return lblStatus_; }
    // Lists the rows, `current` selected (none for a row out of range).
    void ShowResults(const QStringList& rows, int current);
    void SetStatus(const QString& text);

signals:
    void Search(const QString& text, FindOrigin origin);
    void FindAllRequested();
    void ReplaceRequested();
    void ReplaceAllRequested();
    void ResultOpened(int row);

private:
    static QCheckBox* AddCheck(const char* name, const QString& caption, bool checked);

    QLineEdit* txtFind_;
    QLineEdit* txtReplace_;
    QCheckBox* chkMatchCase_;
    QCheckBox* chkWholeWords_;
    QCheckBox* chkRegExp_;
    QCheckBox* chkInDescriptions_;
    QCheckBox* chkInCode_;
    QCheckBox* chkInCaptions_;
    QCheckBox* chkInDeclarations_;
    QRadioButton* optFromSel_;
    QRadioButton* optFromSelNext_;
    QRadioButton* optAll_;
    QLabel* lblStatus_;
    QListWidget* lstFound_;
};

} // namespace kiln::ui
