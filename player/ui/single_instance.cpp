#include "player/ui/single_instance.h"

#include "gamefile/version.h"

#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

namespace orb::ui {
namespace {

constexpr char kEndOfMessage = '\n';

} // namespace

QString InstanceServerName() {
    // The user's runtime folder is private to the user; the shared temporary
    // folder is the fallback, with the user's number in the name.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QString name =
        QStringLiteral("orb-tale-player-%1-%2")
            .arg(QString::fromLatin1(gamefile::kVersionText.data(),
                                     static_cast<qsizetype>(gamefile::kVersionText.size())))
            .arg(getuid());
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(name);
}

bool HandOver(const QString& serverName, const QString& game) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(kHandOverTimeoutMs)) return false;
    QByteArray message = game.toUtf8();
    message.append(kEndOfMessage);
    socket.write(message);
    if (!socket.waitForBytesWritten(kHandOverTimeoutMs)) return false;
    // The running player closes the connection once it has the message.
    if (socket.state() == QLocalSocket::ConnectedState) {
        socket.waitForDisconnected(kHandOverTimeoutMs);
    }
    return true;
}

std::optional<QString> ReadHandOver(const QByteArray& message) {
    if (!message.endsWith(kEndOfMessage) || message.size() > kMaxHandOverBytes + 1) {
        return std::nullopt;
    }
    QByteArray bytes = message.chopped(1);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString game = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    for (QChar c : game) {
        if (c.category() == QChar::Other_Control) return std::nullopt;
    }
    if (!game.isEmpty() && !QDir::isAbsolutePath(game)) return std::nullopt;
    return game;
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

// Listening would replace the socket of a running player, so it is asked
// first; a socket nobody answers on is left from a crash.
bool InstanceServer::Listen(const QString& serverName) {
    QLocalSocket probe;
    probe.connectToServer(serverName);
    if (probe.waitForConnected(kHandOverTimeoutMs)) return false;
    QLocalServer::removeServer(serverName);
    return server_.listen(serverName);
}

void InstanceServer::Accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        // A sender that never finishes is not waited for.
        QTimer::singleShot(kHandOverTimeoutMs, socket, [socket] { socket->abort(); });
    }
}

void InstanceServer::Read(QLocalSocket* socket) {
    if (!socket->canReadLine() && socket->bytesAvailable() <= kMaxHandOverBytes) return;
    QByteArray message = socket->readLine(kMaxHandOverBytes + 2);
    socket->disconnectFromServer();
    if (std::optional<QString> game = ReadHandOver(message)) emit HandedOver(*game);
}

} // namespace orb::ui
