#include "editor/ui/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <array>

namespace kiln::ui {
namespace {

// A location page with a sign on it: the location commands.
QIcon PageIcon(const QString& sign, const QColor& color) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath page;
    page.moveTo(4, 2);
    page.lineTo(15, 2);
    page.lineTo(20, 7);
    page.lineTo(20, 22);
    page.lineTo(4, 22);
    page.closeSubpath();
    painter.fillPath(page, QColor(0xfa, 0xfa, 0xf2));
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
    painter.drawPath(page);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRect(4, 5, 16, 17), Qt::AlignCenter, sign);
    return QIcon(pixmap);
}

} // namespace

QIcon ToolIcon(int index, const QStyle& style) {
    const QColor green(0x1f, 0x7a, 0x1f), red(0xb0, 0x20, 0x20), blue(0x20, 0x40, 0xa0);
    switch (index) {
    case 0:
        return style.standardIcon(QStyle::SP_DriveFDIcon);
    case 1:
        return style.standardIcon(QStyle::SP_DialogOpenButton);
    case 2:
        return PageIcon(QStringLiteral("+"), green);
    case 3:
        return PageIcon(QStringLiteral("A"), blue);
    case 4:
        return PageIcon(QStringLiteral("\u00d7"), red);
    case 5:
        return PageIcon(QStringLiteral("C"), blue);
    case 6:
        return PageIcon(QStringLiteral("V"), blue);
    case 7:
        return PageIcon(QStringLiteral("\u2205"), red);
    case 8:
        return style.standardIcon(QStyle::SP_FileDialogContentsView);
    case 9:
        return style.standardIcon(QStyle::SP_MediaPlay);
    case 10:
        return style.standardIcon(QStyle::SP_DialogSaveButton);
    case 11:
        return style.standardIcon(QStyle::SP_MessageBoxInformation);
    case 12:
        return style.standardIcon(QStyle::SP_FileDialogDetailedView);
    default:
        return PageIcon(QStringLiteral("{ }"), green);
    }
}

} // namespace kiln::ui
