#include "editor/ui/check_dock.h"

#include "editor/check/game_check.h"
#include "editor/ui/qt_text.h"

#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace kiln::ui {

CheckDock::CheckDock(QWidget* parent)
    : QDockWidget(tr("Проверка квеста"), parent), lblSummary_(new QLabel),
      lstFindings_(new QListWidget) {
    setObjectName(QStringLiteral("dockCheck"));
    lblSummary_->setObjectName(QStringLiteral("lblCheckSummary"));
    lstFindings_->setObjectName(QStringLiteral("lstFindings"));
    lstFindings_->setWordWrap(true);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(lblSummary_);
    layout->addWidget(lstFindings_);
    setWidget(content);
    // One click opens the place, as in the lists of other editors; Enter too.
    connect(lstFindings_, &QListWidget::itemClicked, this, &CheckDock::Open);
    connect(lstFindings_, &QListWidget::itemActivated, this, &CheckDock::Open);
}

int CheckDock::Check(const GameDocument& document) {
    std::vector<Problem> problems = CheckGame(document.Locations());
    lstFindings_->clear();
    int errors = 0;
    int notes = 0;
    const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon noteIcon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    for (const Problem& problem : problems) {
        bool error = problem.severity == Severity::Error;
        (error ? errors : notes) += 1;
        auto* item = new QListWidgetItem(error ? errorIcon : noteIcon, ToQt(FormatProblem(problem)),
                                         lstFindings_);
        // Kept by identity: the row still opens its location after the list
        // has changed.
        DocumentPlace place{document.IdAt(problem.at.record), problem.at.field, problem.at.slot,
                            problem.at.line};
        item->setData(Qt::UserRole, QVariant::fromValue(place));
    }
    lblSummary_->setText(problems.empty()
                             ? tr("Ошибок не найдено.")
                             : tr("Ошибок: %1, замечаний: %2.").arg(errors).arg(notes));
    return errors;
}

void CheckDock::Open(QListWidgetItem* item) {
    auto place = item->data(Qt::UserRole).value<DocumentPlace>();
    if (place.location != kNoLocation) emit OpenPlace(place);
}

} // namespace kiln::ui
