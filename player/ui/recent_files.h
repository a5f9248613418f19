// The submenu "Ранее открытые": one entry per game opened, in the order they
// were opened, and the placeholder "(пусто)" while there is none. Entries
// are kept as the player opened them, duplicates included.
#pragma once

#include <QMenu>
#include <QStringList>

class QSettings;

namespace orb::ui {

// How many entries are remembered between runs.
inline constexpr int kDefaultHistoryCount = 10;

class RecentFiles : public QObject {
    Q_OBJECT
public:
    explicit RecentFiles(QMenu& menu);

    void Add(const QString& path);
    const QStringList& Paths() const { return paths_; }

    // The first `count` entries of the last run (section "History", keys
    // "1", "2", ...).
    void Read(const QSettings& settings, int count);
    // The last `count` entries, oldest first, in place of those stored.
    void Write(QSettings& settings, int count) const;

signals:
    void Chosen(const QString& path);

private:
    QMenu& menu_;
    QAction* placeholder_;
    QStringList paths_;
};

} // namespace orb::ui
