/*
 * Builds the five pages of the options dialog and ties each control to one field of the shared
 * PlayerSettings. A control writes its field as soon as it changes and emits Changed, with true
 * only when the skin changed. Fill runs the other way: it copies the settings into the controls
 * under signal blockers, so showing a value is never taken for a change. The page builders run in
 * the constructor and create every control that Fill later touches. Check boxes are kept in
 * checks_ so that Fill can set them all in one loop.
 */
#include "player/ui/options_dialog.h"

#include "player/ui/dialogs.h"
#include "player/ui/number_box.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orb::ui {
namespace {

// Digits the number boxes take: the largest values they can hold.
constexpr int kFontSizeDigits = 3;
// Five digits allow up to 99999 seconds, the same as kMaxScriptTimeout, and three history digits
// allow 999, the same as kMaxHistoryCount.
constexpr int kTimeoutDigits = 5;
constexpr int kHistoryDigits = 3;
// The timeout is stored in milliseconds and shown in whole seconds: Fill shows the default 10'000
// ms as 10, and typing 10 stores 10'000.
constexpr int kMillisecondsPerSecond = 1000;
constexpr QSize kSwatchSize(40, 20);

// QT_TRANSLATE_NOOP only marks the text for translation; tr() in AssociationsPage translates it,
// so the context must match the class's qualified name.
const char* const kAssociationNote = QT_TRANSLATE_NOOP(
    "orb::ui::OptionsDialog",
    "После ассоциирования типа файлов с программой рекомендуется перезагрузить Windows");

// A framed label that shows a colour; autoFillBackground is what makes the Window colour set by
// ShowColor visible.
QLabel* Swatch(const char* name) {
    auto* swatch = new QLabel;
    swatch->setObjectName(QLatin1String(name));
    swatch->setFixedSize(kSwatchSize);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    return swatch;
}

// In a QDialog push buttons are auto-default, so Enter pressed in a number box would click one of
// them.
QPushButton* Button(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// Word wrap lets a long note fit the width of the page instead of widening the dialog.
QLabel* Note(const QString& text) {
    auto* note = new QLabel(text);
    note->setWordWrap(true);
    return note;
}

// Only the Window role of the swatch's own palette changes, and the swatch's fill shows it.
void ShowColor(QLabel& swatch, int32_t color) {
    QPalette palette = swatch.palette();
    palette.setColor(QPalette::Window, ColorFromNumber(color));
    swatch.setPalette(palette);
}

// A label that names `control` for a screen reader and gives it the focus
// on its mnemonic.
QLabel* Label(const QString& text, QWidget* control) {
    auto* label = new QLabel(text);
    label->setBuddy(control);
    return label;
}

} // namespace

OptionsDialog::OptionsDialog(PlayerSettings& settings, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), settings_(settings), dialogs_(dialogs) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(tr("Настройки"));

    lstPages_ = new QListWidget;
    lstPages_->setObjectName(QStringLiteral("lstPages"));
    lstPages_->setAccessibleName(tr("Разделы настроек"));
    fraPages_ = new QStackedWidget;
    fraPages_->setObjectName(QStringLiteral("fraPages"));
    // A page's place in this array is both its row in lstPages_ and its index in fraPages_, which
    // is what the connect below relies on.
    const std::pair<QString, QWidget*> pages[] = {
        {tr("Внешний вид"), AppearancePage()}, {tr("Мультимедиа"), MediaPage()},
        {tr("Безопасность"), SafetyPage()},    {tr("Файловые ассоциации"), AssociationsPage()},
        {tr("Другое"), OtherPage()},
    };
    for (const auto& [caption, page] : pages) {
        lstPages_->addItem(caption);
        fraPages_->addWidget(page);
    }
    // Widest caption plus both frame edges plus 8 pixels of margin; for example a 150-pixel
    // caption in a 1-pixel frame gives 160.
    lstPages_->setFixedWidth(lstPages_->sizeHintForColumn(0) + 2 * lstPages_->frameWidth() + 8);
    // The stack already shows its first page, so no signal is needed here; later opens keep
    // whatever row the user left.
    lstPages_->setCurrentRow(0);
    connect(lstPages_, &QListWidget::currentRowChanged, fraPages_,
            &QStackedWidget::setCurrentIndex);

    auto* cmdClose = Button("cmdClose", tr("Закрыть"));
    // Every change has already been written to the settings, so closing has nothing to apply.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* body = new QHBoxLayout;
    body->addWidget(lstPages_);
    // The stretch of 1 gives any extra width to the pages, not to the list.
    body->addWidget(fraPages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

// Binds a check box to a bool setting; with `inverted` checked means false, so for "Показывать
// изображения" checking it sets noPictures = (true != true) = false.
QCheckBox* OptionsDialog::Check(const char* name, const QString& caption,
                                bool PlayerSettings::*field, bool inverted) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    // Recorded so that Fill can show the field again with the same rule turned around.
    checks_.push_back({box, field, inverted});
    connect(box, &QCheckBox::toggled, this, [this, field, inverted](bool checked) {
        settings_.*field = checked != inverted;
        emit Changed(false);
    });
    return box;
}

NumberBox* OptionsDialog::Number(const char* name, int digits) {
    auto* box = new NumberBox(digits);
    box->setObjectName(QLatin1String(name));
    // Two zeros more than the digits leave room for the frame and margins; 3 digits give the width
    // of "00000".
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(digits + 2, QLatin1Char('0'))));
    return box;
}

QWidget* OptionsDialog::AppearancePage() {
    chkSkins_ = new QCheckBox(tr("Использовать скины"));
    chkSkins_->setObjectName(QStringLiteral("chkSkins"));
    cmdLoadSkin_ = Button("cmdLoadSkin", tr("Загрузить..."));
    // Checking the box only enables "Загрузить..."; the skin itself is set only by LoadSkinFile.
    connect(chkSkins_, &QCheckBox::toggled, this, [this](bool checked) {
        cmdLoadSkin_->setEnabled(checked);
        if (checked) return; // the skin comes with "Загрузить..."
        // Turning skins off clears the skin and emits Changed(true) so that the receiver can drop
        // it.
        settings_.skin.clear();
        emit Changed(true);
    });
    connect(cmdLoadSkin_, &QPushButton::clicked, this, &OptionsDialog::LoadSkinFile);

    lstFonts_ = new QListWidget;
    lstFonts_->setObjectName(QStringLiteral("lstFonts"));
    lstFonts_->setAccessibleName(tr("Шрифт"));
    connect(lstFonts_, &QListWidget::currentTextChanged, this, [this](const QString& font) {
        // With no current item the text is empty, which names no font, so the setting stays as it
        // was.
        if (font.isEmpty()) return;
        settings_.look.fontName = font;
        emit Changed(false);
    });
    txtFontSize_ = Number("txtFontSize", kFontSizeDigits);
    connect(txtFontSize_, &NumberBox::ValueEntered, this, [this](int size) {
        // The box accepts up to 999 but the setting allows at most kMaxFontSize (400), so a value
        // such as 500 is ignored and the setting keeps its old size.
        if (size > kMaxFontSize) return;
        settings_.look.fontSize = size;
        emit Changed(false);
    });
    picForeColor_ = Swatch("picForeColor");
    picBackColor_ = Swatch("picBackColor");
    auto* cmdForeColor = Button("cmdForeColor", tr("Выбрать..."));
    auto* cmdBackColor = Button("cmdBackColor", tr("Выбрать..."));
    cmdForeColor->setAccessibleName(tr("Выбрать цвет шрифта"));
    cmdBackColor->setAccessibleName(tr("Выбрать цвет фона"));
    // The pointer to member selects which of the two colours ChooseColor reads and writes.
    connect(cmdForeColor, &QPushButton::clicked, this,
            [this] { ChooseColor(&DisplaySettings::foreColor); });
    connect(cmdBackColor, &QPushButton::clicked, this,
            [this] { ChooseColor(&DisplaySettings::backColor); });

    auto* font = new QGroupBox(tr("Шрифт"));
    font->setObjectName(QStringLiteral("fraFont"));
    auto* grid = new QGridLayout(font);
    // The font list spans all three columns of row 0; each row below holds a label, a value and a
    // button.
    grid->addWidget(lstFonts_, 0, 0, 1, 3);
    grid->addWidget(Label(tr("Размер шрифта"), txtFontSize_), 1, 0);
    grid->addWidget(txtFontSize_, 1, 1);
    grid->addWidget(new QLabel(tr("Цвет шрифта")), 2, 0);
    grid->addWidget(picForeColor_, 2, 1);
    grid->addWidget(cmdForeColor, 2, 2);
    grid->addWidget(new QLabel(tr("Цвет фона")), 3, 0);
    grid->addWidget(picBackColor_, 3, 1);
    grid->addWidget(cmdBackColor, 3, 2);

    auto* page = new QWidget;
    auto* skin = new QHBoxLayout;
    skin->addWidget(chkSkins_);
    skin->addWidget(cmdLoadSkin_);
    skin->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(skin);
    layout->addWidget(font, 1);
    layout->addWidget(Check("chkMyLook", QStringLiteral("Использовать мой шрифт и цвета"),
                            &PlayerSettings::useMyLook));
    return page;
}

QWidget* OptionsDialog::MediaPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        Check("chkPictures", tr("Показывать изображения"), &PlayerSettings::noPictures, true));
    layout->addWidget(
        Check("chkSound", tr("Воспроизводить звуки / музыку"), &PlayerSettings::noSound, true));
    layout->addStretch(1);
    return page;
}

QWidget* OptionsDialog::SafetyPage() {
    txtTimeout_ = Number("txtTimeout", kTimeoutDigits);
    connect(txtTimeout_, &NumberBox::ValueEntered, this, [this](int seconds) {
        // NumberBox never reports 0, so the timeout is at least 1000 ms; the largest five-digit
        // value, 99999, gives 99'999'000, which still fits an int.
        settings_.scriptTimeoutMs = seconds * kMillisecondsPerSecond;
        emit Changed(false);
    });
    auto* page = new QWidget;
    auto* timeout = new QHBoxLayout;
    timeout->addWidget(Label(tr("Максимальное время выполнения VBScript'а (секунд)"), txtTimeout_));
    timeout->addWidget(txtTimeout_);
    timeout->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Check("chkSafeMode", tr("Запрещать потенциально опасные действия в VBScript"),
                            &PlayerSettings::useSafeMode));
    layout->addLayout(timeout);
    layout->addStretch(1);
    return page;
}

QWidget* OptionsDialog::AssociationsPage() {
    auto* cmdAssocOrb = Button("cmdAssocOrb", tr("Ассоциировать файлы *.GAM с ORB"));
    auto* cmdAssocKiln = Button("cmdAssocKiln", tr("Ассоциировать файлы *.GAM с Kiln"));
    connect(cmdAssocOrb, &QPushButton::clicked, this, [this] { Associate(GameOpener::Player); });
    connect(cmdAssocKiln, &QPushButton::clicked, this, [this] { Associate(GameOpener::Editor); });
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(cmdAssocOrb);
    // The same note is placed under each button so that it applies to either association.
    layout->addWidget(Note(tr(kAssociationNote)));
    // Twice the usual spacing separates the two button-and-note groups.
    layout->addSpacing(layout->spacing() * 2);
    layout->addWidget(cmdAssocKiln);
    layout->addWidget(Note(tr(kAssociationNote)));
    layout->addStretch(1);
    return page;
}

QWidget* OptionsDialog::OtherPage() {
    txtHistory_ = Number("txtHistory", kHistoryDigits);
    connect(txtHistory_, &NumberBox::ValueEntered, this, [this](int count) {
        // NumberBox reports only values other than 0 and has at most three digits, so the count
        // stays within 1..kMaxHistoryCount.
        settings_.historyCount = count;
        emit Changed(false);
    });
    auto* page = new QWidget;
    auto* history = new QHBoxLayout;
    history->addWidget(Label(tr("Число запоминаемых недавно открытых файлов"), txtHistory_));
    history->addWidget(txtHistory_);
    history->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        Check("chkSplash", tr("Показывать логотип ORB при запуске"), &PlayerSettings::splash));
    layout->addWidget(Check("chkNoSecond", tr("Не запускать два экземпляра ORB одновременно"),
                            &PlayerSettings::noSecond));
    layout->addWidget(Check("chkAutoInsert", tr("Автоподстановка в командной строке"),
                            &PlayerSettings::autoInsert));
    layout->addLayout(history);
    layout->addStretch(1);
    return page;
}

void OptionsDialog::Open() {
    // Fill runs first so that the controls show settings changed since the last open; exec blocks
    // until the dialog is closed.
    Fill();
    exec();
}

void OptionsDialog::Fill() {
    for (const CheckBinding& check : checks_) {
        // The blocker keeps the toggled handler from writing the value back and emitting Changed
        // while it is only being shown.
        QSignalBlocker blocker(check.box);
        // This is the handler's rule turned around (field = checked != inverted), so showing a
        // value and reading it back leave it unchanged.
        check.box->setChecked(settings_.*check.field != check.inverted);
    }
    {
        QSignalBlocker blocker(chkSkins_);
        chkSkins_->setChecked(!settings_.skin.isEmpty());
        // The toggled handler, which normally enables the button, is blocked here, so the button's
        // state is set by hand.
        cmdLoadSkin_->setEnabled(chkSkins_->isChecked());
    }
    txtFontSize_->ShowValue(settings_.look.fontSize);
    txtTimeout_->ShowValue(settings_.scriptTimeoutMs / kMillisecondsPerSecond);
    txtHistory_->ShowValue(settings_.historyCount);
    ShowColors();

    // The blocker lasts to the end of the function; without it, clear, addItems and setCurrentRow
    // would emit currentTextChanged and overwrite fontName, for example with the first family
    // listed.
    QSignalBlocker blocker(lstFonts_);
    lstFonts_->clear();
    // The list is rebuilt on every open so that fonts installed since the last open appear.
    lstFonts_->addItems(QFontDatabase::families());
    for (int i = 0; i < lstFonts_->count(); ++i) {
        // The match ignores case; if no family matches, no row becomes current and the setting
        // stays unchanged.
        if (lstFonts_->item(i)->text().compare(settings_.look.fontName, Qt::CaseInsensitive) == 0) {
            lstFonts_->setCurrentRow(i);
            lstFonts_->scrollToItem(lstFonts_->item(i));
            break;
        }
    }
}

void OptionsDialog::ShowColors() {
    ShowColor(*picForeColor_, settings_.look.foreColor);
    ShowColor(*picBackColor_, settings_.look.backColor);
}

void OptionsDialog::ChooseColor(int32_t DisplaySettings::*color) {
    // The colour dialog opens on the current colour; an empty result means the user cancelled, and
    // the setting stays as it was.
    std::optional<QColor> chosen = dialogs_.AskColor(ColorFromNumber(settings_.look.*color), this);
    if (!chosen) return;
    settings_.look.*color = NumberFromColor(*chosen);
    ShowColors();
    emit Changed(false);
}

void OptionsDialog::LoadSkinFile() {
    // Load does nothing unless skins are turned on.
    if (!chkSkins_->isChecked()) return;
    QString file = dialogs_.AskOpenFile(tr("Загрузить скин"), tr("Файлы скинов (*.qss)"));
    // An empty name means the file dialog was cancelled.
    if (file.isEmpty()) return;
    settings_.skin = file;
    emit Changed(true);
    // A skin that failed to load has been given up.
    QSignalBlocker blocker(chkSkins_);
    // The check box is set again from settings_.skin in case a handler of Changed cleared it; the
    // blocker keeps the unchecking from emitting Changed(true) a second time.
    chkSkins_->setChecked(!settings_.skin.isEmpty());
    cmdLoadSkin_->setEnabled(chkSkins_->isChecked());
}

void OptionsDialog::Associate(GameOpener opener) {
    // The association is made in the desktop_ folders, which SetDesktopFolders can replace;
    // success shows nothing, and only failure is reported.
    if (!AssociateGameFiles(opener, desktop_)) {
        dialogs_.Message(tr("Нельзя ассоциировать файлы *.GAM!"), tr("Ошибка"),
                         QMessageBox::Critical);
    }
}

} // namespace orb::ui
