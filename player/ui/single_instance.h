// One player window per user when the user wants it so: the running player
// listens on a local socket, and a second start hands its game file over and
// ends. What arrives is checked: one absolute path of bounded length in
// UTF-8 without control characters, or nothing (the window only comes to the
// front).
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <optional>

class QLocalSocket;

namespace orb::ui {

// A path longer than this is no path of a game file (Linux allows 4096 bytes).
inline constexpr qsizetype kMaxHandOverBytes = 4096;
// How long either side waits for the other before giving up.
inline constexpr int kHandOverTimeoutMs = 2000;

// The socket of this user's running player of this version.
QString InstanceServerName();

// Hands `game` (absolute, or empty) to the player listening on `serverName`;
// false when none listens or it did not take the message.
bool HandOver(const QString& serverName, const QString& game);

// The game path a message carries: the message without its line end;
// nullopt for anything else.
std::optional<QString> ReadHandOver(const QByteArray& message);

class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject* parent = nullptr);

    // Starts listening; false when another player already does (or the
    // socket cannot be made). A socket left by a player that crashed is
    // taken over.
    bool Listen(const QString& serverName);

signals:
    // A second start has handed this game over (empty: no game).
    void HandedOver(const QString& game);

private:
    void Accept();
    void Read(QLocalSocket* socket);

    QLocalServer server_;
};

} // namespace orb::ui
