/*
 * Builds the settings panel and writes each control's value straight into the shared
 * EditorSettings as the user changes it, with no apply step. The constructor puts two group boxes,
 * font and miscellaneous, inside a scroll area. Check and Number create every checkbox and digit
 * box, and wire each one's change to a lambda that updates one setting. Where the main window must
 * react, that lambda also emits LookChanged, BarsChanged or WallpaperChanged. Number boxes pass
 * through eventFilter, which selects their text on focus, and Browse fills in the wallpaper path
 * only while its checkbox is ticked.
 */
#include "editor/ui/options_dialog.h"

#include "editor/ui/dialogs.h"
#include "editor/ui/editor_settings.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kiln::ui {

OptionsDialog::OptionsDialog(EditorSettings& settings, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), settings_(settings), dialogs_(dialogs) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Настройки"));
    auto* picOptions = new QWidget;
    picOptions->setObjectName(QStringLiteral("picOptions"));
    // The build methods reach this layout through panel->layout(), so it has to be set on
    // picOptions before they are called.
    auto* panelLayout = new QVBoxLayout(picOptions);
    BuildFontPart(picOptions);
    BuildOtherPart(picOptions);
    // Added last, the stretch takes the spare height below both groups, so they stay packed at the
    // top.
    panelLayout->addStretch();

    // The panel scrolls when the dialog is lower than its controls.
    auto* picMain = new QScrollArea;
    picMain->setObjectName(QStringLiteral("picMain"));
    picMain->setAccessibleName(tr("Настройки"));
    picMain->setWidget(picOptions);
    // The panel follows the scroll area's width and, with the horizontal bar off, only a vertical
    // bar ever appears.
    picMain->setWidgetResizable(true);
    picMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* close = new QPushButton(QStringLiteral("Закрыть"));
    close->setObjectName(QStringLiteral("cmdClose"));
    // Enter closes the dialog; since every change is already stored, accept has nothing left to
    // apply.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picMain);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(520, 560);
}

// The handler is tied to clicked, which fires on user clicks but not on setChecked, so setting the
// initial value here writes nothing back and emits no signal.
QCheckBox* OptionsDialog::Check(const char* name, const QString& text, bool value,
                                const std::function<void(bool)>& changed) {
    auto* box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    box->setChecked(value);
    connect(box, &QCheckBox::clicked, this, changed);
    return box;
}

QLineEdit* OptionsDialog::Number(const char* name, int value,
                                 const std::function<void(int)>& changed) {
    auto* box = new QLineEdit(QString::number(value));
    box->setObjectName(QLatin1String(name));
    // Digits only; every other key is swallowed.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->setMaximumWidth(70);
    // The dialog filters this box's events so that eventFilter can select the whole text when the
    // box gets focus.
    box->installEventFilter(this);
    // textEdited fires only on user edits, not for the initial text. At most nine digits are kept,
    // so toInt cannot overflow: 999999999 is below 2147483647. An empty box gives 0, which the
    // callers treat as no value.
    connect(box, &QLineEdit::textEdited, this,
            [changed](const QString& text) { changed(text.left(9).toInt()); });
    return box;
}

void OptionsDialog::BuildFontPart(QWidget* panel) {
    auto* frFont = new QGroupBox(QStringLiteral("Шрифт"));
    frFont->setObjectName(QStringLiteral("frFont"));
    auto* grid = new QGridLayout(frFont);

    lstFontName_ = new QListWidget;
    lstFontName_->setObjectName(QStringLiteral("lstFontName"));
    lstFontName_->setAccessibleName(tr("Шрифт"));
    // findItems with MatchFixedString compares without case; if the stored name is not among the
    // installed families, no item becomes current. setCurrentItem does not emit itemClicked, so
    // nothing changes at construction.
    lstFontName_->addItems(QFontDatabase::families());
    const QList<QListWidgetItem*> current =
        lstFontName_->findItems(settings_.fontName, Qt::MatchFixedString);
    if (!current.isEmpty()) lstFontName_->setCurrentItem(current.constFirst());
    // itemClicked comes from mouse clicks, so moving the current item with the keyboard leaves the
    // setting as it was.
    connect(lstFontName_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        settings_.fontName = item->text();
        emit LookChanged();
    });
    grid->addWidget(lstFontName_, 0, 0, 1, 3);

    auto* lblFontSize = new QLabel(QStringLiteral("Текущий размер шрифта"));
    lblFontSize->setObjectName(QStringLiteral("lblFontSize"));
    grid->addWidget(lblFontSize, 1, 0);
    grid->addWidget(Number("txtFontSize", settings_.fontSize,
                           [this](int size) {
                               // A cleared box sends 0, and the font size then keeps its last
                               // value instead of becoming 0.
                               if (size == 0) return;
                               settings_.fontSize = size;
                               emit LookChanged();
                           }),
                    1, 1);

    grid->addWidget(Check("chkShowStatusBar", QStringLiteral("Показывать строку статуса"),
                          settings_.statusBar,
                          [this](bool on) {
                              settings_.statusBar = on;
                              emit BarsChanged();
                          }),
                    2, 0, 1, 3);
    grid->addWidget(Check("chkShowToolBar", QStringLiteral("Показывать панель инструментов"),
                          settings_.toolBar,
                          [this](bool on) {
                              settings_.toolBar = on;
                              emit BarsChanged();
                          }),
                    3, 0, 1, 3);
    // Auto-save only updates the setting and emits no signal.
    grid->addWidget(Check("chkAutoSave", QStringLiteral("Автосохранение каждые"),
                          settings_.autoSave, [this](bool on) { settings_.autoSave = on; }),
                    4, 0);
    grid->addWidget(Number("txtASMin", settings_.autoSaveMinutes,
                           [this](int minutes) {
                               // As with the font size, 0 from an empty box leaves the interval
                               // unchanged.
                               if (minutes != 0) settings_.autoSaveMinutes = minutes;
                           }),
                    4, 1);
    auto* lblASMin = new QLabel(QStringLiteral("минут(ы) (Auto.gam)"));
    lblASMin->setObjectName(QStringLiteral("lblASMin"));
    grid->addWidget(lblASMin, 4, 2);

    auto* lblLocCSize = new QLabel(QStringLiteral(
        "Относительные высота / ширина текстовых полей в окнах локаций (в процентах)"));
    lblLocCSize->setObjectName(QStringLiteral("lblLocCSize"));
    lblLocCSize->setWordWrap(true);
    grid->addWidget(lblLocCSize, 5, 0, 1, 3);
    // A factory that returns a handler bound by reference to one setting, so txtPrH and txtPrW
    // share the range check and the signal but write different fields.
    auto proportion = [this](int& setting) {
        return [this, &setting](int percent) {
            // A percentage rejected by IsValidProportion is dropped, and the setting keeps its
            // previous value.
            if (!IsValidProportion(percent)) return;
            setting = percent;
            emit LookChanged();
        };
    };
    grid->addWidget(
        Number("txtPrH", settings_.locationHeight, proportion(settings_.locationHeight)), 6, 0);
    grid->addWidget(Number("txtPrW", settings_.locationWidth, proportion(settings_.locationWidth)),
                    6, 1);
    panel->layout()->addWidget(frFont);
}

void OptionsDialog::BuildOtherPart(QWidget* panel) {
    auto* frOther = new QGroupBox(QStringLiteral("Разное"));
    frOther->setObjectName(QStringLiteral("frOther"));
    auto* grid = new QGridLayout(frOther);

    // Ticked when a wallpaper path is stored. Unticking clears the path and notifies. Ticking does
    // nothing by itself, because the path only arrives through Browse, so a tick with no file
    // chosen leaves the setting empty.
    chkWallp_ = Check("chkWallp", QStringLiteral("Использовать \"обои\""),
                      !settings_.wallpaper.isEmpty(), [this](bool on) {
                          if (on) return;
                          settings_.wallpaper.clear();
                          emit WallpaperChanged();
                      });
    grid->addWidget(chkWallp_, 0, 0);
    auto* browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    browse->setMaximumWidth(40);
    connect(browse, &QPushButton::clicked, this, &OptionsDialog::Browse);
    grid->addWidget(browse, 0, 1);

    grid->addWidget(Check("chkShowDesc", QStringLiteral("Показывать краткие описания локаций"),
                          settings_.locationTips, [this](bool on) { settings_.locationTips = on; }),
                    1, 0, 1, 2);
    grid->addWidget(Check("chkReplTabs", QStringLiteral("Заменять табуляцию пробелами"),
                          settings_.replaceTabs, [this](bool on) { settings_.replaceTabs = on; }),
                    2, 0, 1, 2);
    // Both sub-options are created before chkShowHelp because its handler enables and disables
    // them; they are added to the grid after it so they appear beneath.
    chkSHCursor_ = Check("chkSHCursor", QStringLiteral("При выборе слова текстовым курсором"),
                         settings_.helpAtCaret, [this](bool on) { settings_.helpAtCaret = on; });
    chkSHMouse_ =
        Check("chkSHMouse", QStringLiteral("При выборе слова курсором мыши"),
              settings_.helpUnderMouse, [this](bool on) { settings_.helpUnderMouse = on; });
    grid->addWidget(Check("chkShowHelp", QStringLiteral("Показывать подсказки для ключевых слов"),
                          settings_.keywordHelp,
                          [this](bool on) {
                              settings_.keywordHelp = on;
                              chkSHCursor_->setEnabled(on);
                              chkSHMouse_->setEnabled(on);
                          }),
                    3, 0, 1, 2);
    // The initial enabled state has to be set here, since setChecked in Check does not run the
    // chkShowHelp handler.
    chkSHCursor_->setEnabled(settings_.keywordHelp);
    chkSHMouse_->setEnabled(settings_.keywordHelp);
    grid->addWidget(chkSHCursor_, 4, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(chkSHMouse_, 5, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnMinimumWidth(0, 300);
    panel->layout()->addWidget(frOther);
}

void OptionsDialog::Browse() {
    // Browsing does nothing unless wallpaper is ticked first.
    if (!chkWallp_->isChecked()) return;
    QString path =
        dialogs_.AskOpenFile(QStringLiteral("Выбор обоев"), QStringLiteral("Все файлы (*.*)"));
    // An empty path leaves the stored wallpaper and the signals untouched.
    if (path.isEmpty()) return;
    settings_.wallpaper = path;
    emit WallpaperChanged();
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    // A number box selects its whole text when it gets the focus.
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    // The base filter does not swallow the event, so the box still receives it.
    return QDialog::eventFilter(watched, event);
}

} // namespace kiln::ui
