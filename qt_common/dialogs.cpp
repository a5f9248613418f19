#include "qt_common/dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>

namespace qt_common {
namespace {

QString AskFile(QWidget* parent, const QString& title, const QString& filter,
                QFileDialog::AcceptMode mode, QString* chosenFilter = nullptr) {
    QFileDialog dialog(parent, title, QDir::currentPath(), filter);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // The callers ask before replacing a file: they know the name it gets.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    if (chosenFilter) *chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

} // namespace

void Dialogs::Message(const QString& text, const QString& title, QMessageBox::Icon icon) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent_);
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

std::optional<QString> Dialogs::AskText(const QString& prompt, const QString& title,
                                        const QString& initial) {
    QInputDialog dialog(parent_);
    dialog.setObjectName(QStringLiteral("inputBox"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

QString Dialogs::AskOpenFile(const QString& title, const QString& filter) {
    return AskFile(parent_, title, filter, QFileDialog::AcceptOpen);
}

QString Dialogs::AskSaveFile(const QString& title, const QString& filter) {
    return AskFile(parent_, title, filter, QFileDialog::AcceptSave);
}

QString Dialogs::AskSaveFileAs(const QString& title, const QStringList& filters, QString& chosen) {
    chosen = filters.value(0);
    return AskFile(parent_, title, filters.join(QStringLiteral(";;")), QFileDialog::AcceptSave,
                   &chosen);
}

bool Dialogs::AskYesNo(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    parent_);
    box.setObjectName(QStringLiteral("questionBox"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QMessageBox::StandardButton Dialogs::AskYesNoCancel(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setObjectName(QStringLiteral("questionBox"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    int answer = box.exec();
    return answer == QMessageBox::Yes || answer == QMessageBox::No
               ? static_cast<QMessageBox::StandardButton>(answer)
               : QMessageBox::Cancel;
}

std::optional<QColor> Dialogs::AskColor(const QColor& initial, QWidget* owner) {
    QColorDialog dialog(initial, owner ? owner : parent_);
    dialog.setObjectName(QStringLiteral("colorDialog"));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedColor();
}

} // namespace qt_common
