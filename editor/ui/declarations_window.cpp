#include "editor/ui/declarations_window.h"

#include "editor/ui/code_edit.h"
#include "editor/ui/edit_commands.h"
#include "editor/ui/location_window.h"
#include "editor/ui/qt_text.h"

#include <QUndoStack>

namespace kiln::ui {

DeclarationsWindow::DeclarationsWindow(GameDocument& document, const EditorSettings& settings,
                                       QUndoStack& history, QWidget* parent)
    : QWidget(parent), document_(document), settings_(settings), history_(history),
      txtMain_(new CodeEdit(settings, this)) {
    setObjectName(QStringLiteral("frmUsrDecl"));
    setWindowTitle(QStringLiteral("Функции и процедуры пользователя"));
    txtMain_->setObjectName(QStringLiteral("txtMain"));
    txtMain_->setAccessibleName(tr("Функции и процедуры пользователя"));
    txtMain_->setAccessibleDescription(tr("Объявления VBScript квеста"));
    setFocusProxy(txtMain_);
    connect(txtMain_, &CodeEdit::Edited, this, [this](const QString& text) {
        // The box shows the text already: it is not told again.
        typing_ = true;
        history_.push(new TypingCommand(document_, {TextField::Declarations}, FromQt(text),
                                        txtMain_->TypingRun()));
        typing_ = false;
    });
    connect(txtMain_, &CodeEdit::TextMenuRequested, this, &DeclarationsWindow::TextMenuRequested);
    connect(txtMain_, &CodeEdit::EscapePressed, this, &DeclarationsWindow::EscapePressed);
    document_.AddObserver(this);
    Reload();
}

DeclarationsWindow::~DeclarationsWindow() {
    document_.RemoveObserver(this);
}

void DeclarationsWindow::Reload() {
    txtMain_->ApplyFont(EditorFont(settings_));
    txtMain_->SetText(ToQt(document_.Declarations()));
}

void DeclarationsWindow::TextChanged(const TextPlace& place) {
    if (place.field == TextField::Declarations && !typing_) {
        txtMain_->ShowChange(ToQt(document_.Declarations()));
    }
}

void DeclarationsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    txtMain_->setGeometry(rect());
}

} // namespace kiln::ui
