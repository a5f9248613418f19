#include "editor/ui/find_window.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kiln::ui {

FindWindow::FindWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), txtFind_(new QLineEdit),
      optFromSel_(new QRadioButton(tr("Искать, начиная с выделенной локации"))),
      optFromSelNext_(new QRadioButton(tr("Искать, начиная со следующей за выделенной"))),
      optAll_(new QRadioButton(tr("Просмотреть все локации"))) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(tr("Поиск"));
    setModal(false);
    txtFind_->setObjectName(QStringLiteral("txtFind"));
    optFromSel_->setObjectName(QStringLiteral("optFromSel"));
    optFromSelNext_->setObjectName(QStringLiteral("optFromSelNext"));
    optAll_->setObjectName(QStringLiteral("optAll"));
    optFromSel_->setChecked(true);

    auto* frame = new QGroupBox(tr("Найти текст"));
    frame->setObjectName(QStringLiteral("frFind"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(txtFind_);

    auto* start = new QPushButton(tr("Начать"));
    start->setObjectName(QStringLiteral("cmdStart"));
    start->setDefault(true);
    auto* close = new QPushButton(tr("Закрыть"));
    close->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(start, QDialogButtonBox::AcceptRole);
    buttons->addButton(close, QDialogButtonBox::RejectRole);
    // "Начать" searches and keeps the window; "Закрыть" and Escape hide it.
    connect(start, &QPushButton::clicked, this, [this] {
        if (!txtFind_->text().isEmpty()) emit Search(txtFind_->text(), Origin());
    });
    connect(close, &QPushButton::clicked, this, &QDialog::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(optFromSel_);
    layout->addWidget(optFromSelNext_);
    layout->addWidget(optAll_);
    layout->addWidget(buttons);
}

FindOrigin FindWindow::Origin() const {
    if (optFromSelNext_->isChecked()) return FindOrigin::AfterSelected;
    if (optAll_->isChecked()) return FindOrigin::First;
    return FindOrigin::Selected;
}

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

} // namespace kiln::ui
