// The submenu "Ранее открытые" of "Квест": the games opened or saved last,
// the newest first, each once, and the placeholder "(пусто)" while there is
// none. They are kept in the settings ("Recent/1", "Recent/2", ...).
#pragma once

#include <QMenu>
#include <QStringList>

class QSettings;

namespace kiln::ui {

// How many games the submenu remembers.
inline constexpr int kRecentGames = 10;

class RecentGames : public QObject {
    Q_OBJECT
public:
    explicit RecentGames(QMenu& menu);

    // The game goes to the top, once.
    void Add(const QString& path);
    void Remove(const QString& path);
    const QStringList& Paths() const { return paths_; }

    void Read(const QSettings& settings);
    void Write(QSettings& settings) const;

signals:
    void Chosen(const QString& path);

private:
    void Rebuild();

    QMenu& menu_;
    QStringList paths_;
};

} // namespace kiln::ui
