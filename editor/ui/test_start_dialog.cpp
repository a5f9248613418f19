#include "editor/ui/test_start_dialog.h"

#include "editor/ui/dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kiln::ui {

TestStartDialog::TestStartDialog(const QString& location, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs),
      chkSaved_(new QCheckBox(tr("Взять состояние из сохранённой игры:"))),
      txtSaved_(new QLineEdit), txtPreset_(new QPlainTextEdit) {
    setObjectName(QStringLiteral("frmTestStart"));
    setWindowTitle(tr("Запуск квеста с локации"));
    chkSaved_->setObjectName(QStringLiteral("chkSaved"));
    txtSaved_->setObjectName(QStringLiteral("txtSaved"));
    txtPreset_->setObjectName(QStringLiteral("txtPreset"));
    txtSaved_->setAccessibleName(tr("Сохранённая игра"));
    auto* where = new QLabel(QStringLiteral("Игра начнётся с локации \"%1\".").arg(location));
    where->setObjectName(QStringLiteral("lblTestLocation"));

    auto* browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &TestStartDialog::Browse);
    auto* saved = new QHBoxLayout;
    saved->addWidget(txtSaved_, 1);
    saved->addWidget(browse);
    txtSaved_->setEnabled(false);
    connect(chkSaved_, &QCheckBox::toggled, txtSaved_, &QWidget::setEnabled);

    auto* codeLabel =
        new QLabel(QStringLiteral("Код, выполняемый перед входом в локацию (переменные, предметы), "
                                  "хранится вместе с квестом:"));
    codeLabel->setWordWrap(true);
    codeLabel->setBuddy(txtPreset_);

    auto* buttons = new QDialogButtonBox;
    auto* run = buttons->addButton(tr("Запустить"), QDialogButtonBox::AcceptRole);
    run->setObjectName(QStringLiteral("cmdRun"));
    auto* cancel = buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addWidget(chkSaved_);
    layout->addLayout(saved);
    layout->addWidget(codeLabel);
    layout->addWidget(txtPreset_, 1);
    layout->addWidget(buttons);
    resize(520, 360);
    txtPreset_->setFocus();
}

QString TestStartDialog::SavedGame() const {
    return chkSaved_->isChecked() ? txtSaved_->text().trimmed() : QString();
}

void TestStartDialog::SetSavedGame(const QString& path) {
    txtSaved_->setText(path);
    chkSaved_->setChecked(!path.isEmpty());
}

QString TestStartDialog::Preset() const {
    return txtPreset_->toPlainText();
}

void TestStartDialog::SetPreset(const QString& code) {
    txtPreset_->setPlainText(code);
    txtPreset_->moveCursor(QTextCursor::End);
}

void TestStartDialog::Browse() {
    QString path = dialogs_.AskOpenFile(tr("Сохранённая игра"), tr("Сохранённые игры (*.sav)"));
    if (path.isEmpty()) return;
    SetSavedGame(path);
}

} // namespace kiln::ui
