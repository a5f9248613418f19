/*
 * Builds the find window and turns its controls into values and signals for the rest of the
 * editor. The constructor makes every control, stacks them from top to bottom and wires the
 * buttons. "Начать" emits Search with the text and the chosen origin. The other three action
 * buttons only emit request signals. A click or Enter on a result row emits ResultOpened with its
 * row. The getters read the boxes and radio buttons when called, so callers see whatever the user
 * last set. ShowResults and SetStatus write back what a search found.
 */
#include "editor/ui/find_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kiln::ui {
namespace {

// Creates the button, names it and adds it to the box with its role; the box becomes its parent,
// and the pointer is returned so the caller can connect it.
QPushButton* AddButton(QDialogButtonBox* box, const char* name, const QString& caption,
                       QDialogButtonBox::ButtonRole role) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    // Enter in the text runs "Начать", never one of the others.
    button->setAutoDefault(false);
    box->addButton(button, role);
    return button;
}

} // namespace

// The check boxes are made in the initializer list through the static AddCheck, in the order the
// members are declared. The three matching options start unchecked and the four places start
// checked, so a first search looks for plain text everywhere.
FindWindow::FindWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), txtFind_(new QLineEdit),
      txtReplace_(new QLineEdit),
      chkMatchCase_(AddCheck("chkMatchCase", tr("Учитывать регистр"), false)),
      chkWholeWords_(AddCheck("chkWholeWords", tr("Только слова целиком"), false)),
      chkRegExp_(AddCheck("chkRegExp", tr("Регулярное выражение"), false)),
      chkInDescriptions_(AddCheck("chkInDescriptions", tr("В описаниях"), true)),
      chkInCode_(AddCheck("chkInCode", tr("В коде"), true)),
      chkInCaptions_(AddCheck("chkInCaptions", tr("В названиях действий"), true)),
      chkInDeclarations_(
          AddCheck("chkInDeclarations", tr("В функциях и процедурах пользователя"), true)),
      optFromSel_(new QRadioButton(tr("Искать, начиная с выделенной локации"))),
      optFromSelNext_(new QRadioButton(tr("Искать, начиная со следующей за выделенной"))),
      optAll_(new QRadioButton(tr("Просмотреть все локации"))), lblStatus_(new QLabel),
      lstFound_(new QListWidget) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(tr("Поиск"));
    // Non-modal, so the other windows stay usable while this one is shown.
    setModal(false);
    txtFind_->setObjectName(QStringLiteral("txtFind"));
    txtReplace_->setObjectName(QStringLiteral("txtReplace"));
    optFromSel_->setObjectName(QStringLiteral("optFromSel"));
    optFromSelNext_->setObjectName(QStringLiteral("optFromSelNext"));
    optAll_->setObjectName(QStringLiteral("optAll"));
    // Starting from the selected location is the initial origin. Once laid out, the three radio
    // buttons share this widget as parent, so checking one unchecks the others.
    optFromSel_->setChecked(true);
    lblStatus_->setObjectName(QStringLiteral("lblFindStatus"));
    // Wrapping keeps a long status message from widening the window.
    lblStatus_->setWordWrap(true);
    lstFound_->setObjectName(QStringLiteral("lstFound"));
    lstFound_->setAccessibleName(tr("Найденные вхождения"));

    auto* frame = new QGroupBox(tr("Найти текст"));
    frame->setObjectName(QStringLiteral("frFind"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(txtFind_);
    auto* replaceFrame = new QGroupBox(tr("Заменить на"));
    replaceFrame->setObjectName(QStringLiteral("frReplace"));
    auto* replaceLayout = new QVBoxLayout(replaceFrame);
    replaceLayout->addWidget(txtReplace_);

    // The three matching options share one row.
    auto* how = new QHBoxLayout;
    how->addWidget(chkMatchCase_);
    how->addWidget(chkWholeWords_);
    how->addWidget(chkRegExp_);
    auto* where = new QGroupBox(tr("Где искать"));
    auto* whereLayout = new QGridLayout(where);
    whereLayout->addWidget(chkInDescriptions_, 0, 0);
    whereLayout->addWidget(chkInCode_, 0, 1);
    whereLayout->addWidget(chkInCaptions_, 1, 0);
    whereLayout->addWidget(chkInDeclarations_, 1, 1);

    auto* buttons = new QDialogButtonBox;
    QPushButton* start = AddButton(buttons, "cmdStart", tr("Начать"), QDialogButtonBox::AcceptRole);
    start->setDefault(true);
    QPushButton* findAll =
        AddButton(buttons, "cmdFindAll", tr("Найти все"), QDialogButtonBox::ActionRole);
    QPushButton* replace =
        AddButton(buttons, "cmdReplace", tr("Заменить"), QDialogButtonBox::ActionRole);
    QPushButton* replaceAll =
        AddButton(buttons, "cmdReplaceAll", tr("Заменить все"), QDialogButtonBox::ActionRole);
    QPushButton* close =
        AddButton(buttons, "cmdClose", tr("Закрыть"), QDialogButtonBox::RejectRole);
    // "Начать" searches and keeps the window; "Закрыть" and Escape hide it.
    connect(start, &QPushButton::clicked, this, [this] {
        // An empty find text emits nothing; the origin is read from the radio buttons at the
        // moment of the click.
        if (!txtFind_->text().isEmpty()) emit Search(txtFind_->text(), Origin());
    });
    // These three only signal; whoever connects to them does the work and reads the window's
    // getters for the text, options and scope.
    connect(findAll, &QPushButton::clicked, this, &FindWindow::FindAllRequested);
    connect(replace, &QPushButton::clicked, this, &FindWindow::ReplaceRequested);
    connect(replaceAll, &QPushButton::clicked, this, &FindWindow::ReplaceAllRequested);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    // One click opens the occurrence, as the rows of the check do; Enter too.
    connect(lstFound_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit ResultOpened(lstFound_->row(item)); });
    connect(lstFound_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit ResultOpened(lstFound_->row(item)); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(replaceFrame);
    layout->addLayout(how);
    layout->addWidget(where);
    layout->addWidget(optFromSel_);
    layout->addWidget(optFromSelNext_);
    layout->addWidget(optAll_);
    layout->addWidget(buttons);
    layout->addWidget(lblStatus_);
    // The result list gets stretch factor 1, so any extra height of the window goes to it and the
    // other rows keep their size.
    layout->addWidget(lstFound_, 1);
}

// Static so the initializer list can call it before the window is built; the box has no parent
// until the constructor adds it to a layout.
QCheckBox* FindWindow::AddCheck(const char* name, const QString& caption, bool checked) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

// Falls back to Selected, so the first radio button is also the answer when neither of the others
// is checked.
FindOrigin FindWindow::Origin() const {
    if (optFromSelNext_->isChecked()) return FindOrigin::AfterSelected;
    if (optAll_->isChecked()) return FindOrigin::First;
    return FindOrigin::Selected;
}

// Checking one of the exclusive radio buttons unchecks the others, so only the button for `origin`
// stays checked.
void FindWindow::SetOrigin(FindOrigin origin) {
    switch (origin) {
    case FindOrigin::Selected:
        optFromSel_->setChecked(true);
        break;
    case FindOrigin::AfterSelected:
        optFromSelNext_->setChecked(true);
        break;
    case FindOrigin::First:
        optAll_->setChecked(true);
        break;
    }
}

// Only case and whole words go into MatchOptions; the regular-expression box is read separately by
// RegularExpression.
MatchOptions FindWindow::Options() const {
    return {chkMatchCase_->isChecked(), chkWholeWords_->isChecked()};
}

bool FindWindow::RegularExpression() const {
    return chkRegExp_->isChecked();
}

// The four boxes are filled into FindScope by position, in the order descriptions, code, captions,
// declarations.
FindScope FindWindow::Scope() const {
    return {chkInDescriptions_->isChecked(), chkInCode_->isChecked(), chkInCaptions_->isChecked(),
            chkInDeclarations_->isChecked()};
}

// Replaces the whole list. If `current` is out of range, e.g. -1 or rows.size(), no row is made
// current and the list is not scrolled.
void FindWindow::ShowResults(const QStringList& rows, int current) {
    lstFound_->clear();
    lstFound_->addItems(rows);
    if (current >= 0 && current < rows.size()) {
        lstFound_->setCurrentRow(current);
        lstFound_->scrollToItem(lstFound_->item(current));
    }
}

void FindWindow::SetStatus(const QString& text) {
    lblStatus_->setText(text);
}

} // namespace kiln::ui
