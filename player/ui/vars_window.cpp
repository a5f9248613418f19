#include "player/ui/vars_window.h"

#include "player/ui/pane_view.h"
#include "player/ui/variable_listing.h"

#include <QEvent>
#include <QVBoxLayout>

namespace orb::ui {

VarsWindow::VarsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), txtVars_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("frmVars"));
    setWindowTitle(tr("Переменные"));
    txtVars_->setObjectName(QStringLiteral("txtVars"));
    txtVars_->setAccessibleName(tr("Переменные"));
    txtVars_->setAccessibleDescription(tr("Переменные игры и их значения"));
    txtVars_->setReadOnly(true);
    txtVars_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtVars_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtVars_);
    resize(360, 420);
}

void VarsWindow::Refresh(LanguageState& in) {
    if (focusMarker_ == QLatin1String("in")) return;
    txtVars_->setPlainText(DisplayText(VariableListing(in)));
}

bool VarsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtVars_) {
        if (event->type() == QEvent::FocusIn) focusMarker_ = QStringLiteral("in");
        if (event->type() == QEvent::FocusOut) focusMarker_ = QStringLiteral("out");
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orb::ui
