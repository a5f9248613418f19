/*
 * Keeps the latest game paths, newest first and each once, and rewrites the owning menu from that
 * list after every change. Read and Write map the list to the numbered keys of the settings
 * section. Each menu entry emits Chosen with its path.
 */
#include "editor/ui/recent_games.h"

#include <QSettings>

namespace kiln::ui {
namespace {

const QString kSection = QStringLiteral("Recent");

} // namespace

RecentGames::RecentGames(QMenu& menu) : QObject(&menu), menu_(menu) {
    Rebuild();
}

void RecentGames::Add(const QString& path) {
    // Removing any earlier copy before prepending moves a reopened game to the top instead of
    // listing it twice; the loop then trims the list to kRecentGames.
    paths_.removeAll(path);
    paths_.prepend(path);
    while (paths_.size() > kRecentGames)
        paths_.removeLast();
    Rebuild();
}

void RecentGames::Remove(const QString& path) {
    paths_.removeAll(path);
    Rebuild();
}

void RecentGames::Read(const QSettings& settings) {
    paths_.clear();
    for (int i = 1; i <= kRecentGames; ++i) {
        QString path = settings.value(kSection + QStringLiteral("/%1").arg(i)).toString();
        // Empty and repeated keys are skipped, so with Recent/2 missing, Recent/1 and Recent/3
        // still load as the first two entries.
        if (!path.isEmpty() && !paths_.contains(path)) paths_.append(path);
    }
    Rebuild();
}

void RecentGames::Write(QSettings& settings) const {
    // Clearing the whole section drops keys beyond the new count: with ten stored and three now,
    // Recent/4 to Recent/10 go.
    settings.remove(kSection);
    for (qsizetype i = 0; i < paths_.size(); ++i)
        settings.setValue(kSection + QStringLiteral("/%1").arg(i + 1), paths_.at(i));
}

void RecentGames::Rebuild() {
    menu_.clear();
    if (paths_.isEmpty()) {
        QAction* placeholder = menu_.addAction(tr("(пусто)"));
        placeholder->setObjectName(QStringLiteral("mnuFREmpty"));
        placeholder->setEnabled(false);
        return;
    }
    for (const QString& path : paths_) {
        QAction* entry =
            menu_.addAction(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        entry->setObjectName(QStringLiteral("mnuFRecent"));
        // Queued: opening the game rebuilds this menu, the entry included.
        connect(
            entry, &QAction::triggered, this, [this, path] { emit Chosen(path); },
            Qt::QueuedConnection);
    }
}

} // namespace kiln::ui
