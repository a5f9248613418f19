#include "player/ui/skin.h"

#include <QApplication>
#include <QFile>
#include <QStringDecoder>

namespace orb::ui {

bool LoadSkin(const QString& file) {
    QFile sheet(file);
    if (!sheet.open(QIODevice::ReadOnly) || sheet.size() > kMaxSkinBytes) return false;
    QByteArray bytes = sheet.read(kMaxSkinBytes + 1);
    if (bytes.size() > kMaxSkinBytes || bytes.contains('\0')) return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError()) return false;
    qApp->setStyleSheet(text);
    return true;
}

void RemoveSkin() {
    qApp->setStyleSheet(QString());
}

} // namespace orb::ui
