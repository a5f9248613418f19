#include "editor/ui/walkthrough_window.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kiln::ui {
namespace {

QString Passed() {
    return WalkthroughWindow::tr("пройдено");
}
QString Failed() {
    return WalkthroughWindow::tr("не пройдено");
}

QString ExpectedFor(const QString& walk) {
    QFileInfo info(walk);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".expected"));
}

} // namespace

QString WalkthroughFolder(const QString& gameFile) {
    QFileInfo info(gameFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".walk"));
}

WalkthroughWindow::WalkthroughWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmWalkthroughs"));
    setWindowTitle(tr("Прохождения"));
    lblSummary_ = new QLabel(this);
    lblSummary_->setObjectName(QStringLiteral("lblSummary"));
    lblSummary_->setWordWrap(true);
    lstWalks_ = new QTreeWidget(this);
    lstWalks_->setObjectName(QStringLiteral("lstWalks"));
    lstWalks_->setHeaderLabels({tr("Прохождение"), tr("Итог")});
    lstWalks_->setRootIsDecorated(false);
    lstWalks_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstWalks_->header()->setStretchLastSection(false);
    txtDetails_ = new QPlainTextEdit(this);
    txtDetails_->setObjectName(QStringLiteral("txtDetails"));
    txtDetails_->setReadOnly(true);
    txtDetails_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* again = buttons->addButton(tr("Проверить снова"), QDialogButtonBox::ActionRole);
    again->setObjectName(QStringLiteral("cmdAgain"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary_);
    layout->addWidget(lstWalks_, 1);
    layout->addWidget(txtDetails_, 1);
    layout->addWidget(buttons);
    resize(640, 480);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(again, &QPushButton::clicked, this, [this] {
        if (!Running()) Run(program_, game_, folder_);
    });
    connect(lstWalks_, &QTreeWidget::currentItemChanged, this, &WalkthroughWindow::ShowDetails);
    connect(&process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        timeout_.stop();
        QString err = QString::fromUtf8(process_.readAllStandardError());
        bool passed = status == QProcess::NormalExit && code == 0;
        Done(passed, passed ? tr("Текст игры совпал с ожидаемым.") : err);
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        timeout_.stop();
        Done(false, tr("Нельзя запустить программу \"%1\"!").arg(program_));
    });
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        StopProcess();
        Done(false, tr("Прохождение не закончилось за %1 с.").arg(kWalkthroughTimeoutMs / 1000));
    });
}

void WalkthroughWindow::Run(const QString& program, const QString& game, const QString& folder) {
    StopProcess();
    program_ = program;
    game_ = game;
    folder_ = folder;
    walks_.clear();
    details_.clear();
    next_ = 0;
    passed_ = 0;
    lstWalks_->clear();
    txtDetails_->clear();
    QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.walk")}, QDir::Files, QDir::Name)) {
        walks_.append(dir.filePath(name));
        details_.append(QString());
        new QTreeWidgetItem(lstWalks_, {QFileInfo(name).completeBaseName(), QString()});
    }
    if (walks_.isEmpty()) {
        lblSummary_->setText(tr("Рядом с квестом нет прохождений. Положите их в папку "
                                "\"%1\": файл .walk и рядом ожидаемый текст .expected.")
                                 .arg(QDir::toNativeSeparators(folder)));
        emit Finished();
        return;
    }
    lstWalks_->setCurrentItem(lstWalks_->topLevelItem(0));
    StartNext();
}

// A run stopped by the window is not one that finished.
void WalkthroughWindow::StopProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.blockSignals(true);
    process_.kill();
    process_.waitForFinished();
    process_.blockSignals(false);
}

void WalkthroughWindow::StartNext() {
    if (next_ >= walks_.size()) {
        lblSummary_->setText(tr("Пройдено: %1 из %2.").arg(passed_).arg(walks_.size()));
        // The first failure is what the author wants to see.
        for (int row = 0; row < lstWalks_->topLevelItemCount(); ++row) {
            if (lstWalks_->topLevelItem(row)->text(1) == Failed()) {
                lstWalks_->setCurrentItem(lstWalks_->topLevelItem(row));
                break;
            }
        }
        emit Finished();
        return;
    }
    lblSummary_->setText(tr("Проверяется %1 из %2...").arg(next_ + 1).arg(walks_.size()));
    lstWalks_->topLevelItem(static_cast<int>(next_))->setText(1, tr("идёт..."));
    const QString& walk = walks_[next_];
    QString expected = ExpectedFor(walk);
    if (!QFileInfo(expected).isFile()) {
        Done(false, tr("Нет ожидаемого текста \"%1\". Его даёт\n"
                       "orb-text --replay ПРОХОЖДЕНИЕ.walk ИГРА.gam > %2")
                        .arg(QDir::toNativeSeparators(expected), QFileInfo(expected).fileName()));
        return;
    }
    timeout_.start(kWalkthroughTimeoutMs);
    process_.start(program_,
                   {QStringLiteral("--replay"), walk, game_, QStringLiteral("--expect"), expected});
}

void WalkthroughWindow::Done(bool passed, const QString& details) {
    QTreeWidgetItem* item = lstWalks_->topLevelItem(static_cast<int>(next_));
    item->setText(1, passed ? Passed() : Failed());
    item->setForeground(1, passed ? QColor(Qt::darkGreen) : QColor(Qt::red));
    details_[next_] = details;
    if (passed) ++passed_;
    ++next_;
    ShowDetails();
    StartNext();
}

void WalkthroughWindow::ShowDetails() {
    int row = lstWalks_->indexOfTopLevelItem(lstWalks_->currentItem());
    txtDetails_->setPlainText(row >= 0 && row < details_.size() ? details_[row] : QString());
}

} // namespace kiln::ui
