/*
 * Keeps the recent file paths, each added as a menu action that emits Chosen with its path; a
 * "(пусто)" placeholder shows until the first entry. Read loads History/1 to History/count, and
 * Write saves the last count paths numbered again from 1.
 */
#include "player/ui/recent_files.h"

#include <QSettings>

namespace orb::ui {

RecentFiles::RecentFiles(QMenu& menu)
    : QObject(&menu), menu_(menu), placeholder_(menu.addAction(tr("(пусто)"))) {
    placeholder_->setObjectName(QStringLiteral("mnuEmpty"));
}

void RecentFiles::Add(const QString& path) {
    paths_.append(path);
    QAction* entry = menu_.addAction(path);
    entry->setObjectName(QStringLiteral("mnuRecent"));
    connect(entry, &QAction::triggered, this, [this, path] { emit Chosen(path); });
    placeholder_->setVisible(false);
}

void RecentFiles::Read(const QSettings& settings, int count) {
    for (int i = 1; i <= count; ++i) {
        QString path = settings.value(QStringLiteral("History/%1").arg(i)).toString();
        if (!path.isEmpty()) Add(path);
    }
}

void RecentFiles::Write(QSettings& settings, int count) const {
    // Entries of earlier runs beyond the count would come back when the
    // count grows again.
    settings.remove(QStringLiteral("History"));
    // With 5 paths and a count of 3, first is 2, so paths 2 to 4 are written as History/1 to
    // History/3.
    qsizetype first = std::max<qsizetype>(0, paths_.size() - count);
    for (qsizetype i = first; i < paths_.size(); ++i) {
        settings.setValue(QStringLiteral("History/%1").arg(i - first + 1), paths_[i]);
    }
}

} // namespace orb::ui
