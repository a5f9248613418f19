#include "player/ui/about_dialog.h"

#include "gamefile/version.h"
#include "player/ui/dialogs.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace orb::ui {

AboutDialog::AboutDialog(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs),
      lblName_(new QLabel(QStringLiteral("Orb Tale Player"), this)),
      cmdSecret_(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(tr("О программе"));
    lblName_->setObjectName(QStringLiteral("lblName"));
    QFont big = lblName_->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    lblName_->setFont(big);
    lblName_->installEventFilter(this);

    auto* version = new QLabel(tr("Версия ") + QString::fromLatin1(gamefile::kVersionText.data(),
                                                                   gamefile::kVersionText.size()),
                               this);
    auto* note = new QLabel(tr("Проигрыватель текстовых квестов"), this);

    // The secret button looks like nothing at all until it is woken.
    cmdSecret_->setObjectName(QStringLiteral("cmdSecret"));
    cmdSecret_->setFlat(true);
    cmdSecret_->setFixedSize(16, 16);
    cmdSecret_->setEnabled(false);
    cmdSecret_->installEventFilter(this);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &AboutDialog::Close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblName_, 0, Qt::AlignHCenter);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSecret_);
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

void AboutDialog::Close() {
    cmdSecret_->setEnabled(false);
    accept();
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblName_ && event->type() == QEvent::MouseButtonDblClick) {
        cmdSecret_->setEnabled(true);
        return true;
    }
    if (watched == cmdSecret_ && event->type() == QEvent::MouseButtonPress &&
        cmdSecret_->isEnabled()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        constexpr Qt::KeyboardModifiers kAll =
            Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        if ((mouse->modifiers() & kAll) == kAll) {
            dialogs_.Message(tr("Можно менять задержку между обработкой кода\n"
                                "на локации-счетчике, изменяя значение переменной\n"
                                "окружения \"ORB_DELAY\""),
                             tr("Cheat"), QMessageBox::Information);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orb::ui
