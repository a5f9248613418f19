#include "editor/ui/declarations_window.h"

#include "editor/ui/code_edit.h"
#include "editor/ui/location_window.h"
#include "editor/ui/qt_text.h"

namespace kiln::ui {

DeclarationsWindow::DeclarationsWindow(GameDocument& document, const EditorSettings& settings,
                                       QWidget* parent)
    : QWidget(parent), document_(document), settings_(settings),
      txtMain_(new CodeEdit(settings, this)) {
    setObjectName(QStringLiteral("frmUsrDecl"));
    setWindowTitle(QStringLiteral("Функции и процедуры пользователя"));
    txtMain_->setObjectName(QStringLiteral("txtMain"));
    setFocusProxy(txtMain_);
    connect(txtMain_, &CodeEdit::Edited, this, [this](const QString& text) {
        document_.SetDeclarations(FromQt(text));
        document_.MarkModified();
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

void DeclarationsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    txtMain_->setGeometry(rect());
}

} // namespace kiln::ui
