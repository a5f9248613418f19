// The editor's text files in either encoding, as the author uses them: the
// export dialogs offer UTF-8 beside Windows-1251, and the SCRIBE import reads
// a text from a Linux editor as well as one from an old Windows tool.
#include "gamefile/cp1251.h"
#include "kiln_test_base.h"
#include "support/game_builder.h"

#include <QFileDialog>
#include <QTest>

namespace kiln::ui::testing {

class KilnTextFilesTest : public KilnTestBase {
    Q_OBJECT

private:
    // Answers the next file dialog with `path` and the filter whose text
    // starts with `filterStart`; `offered` gets the filters it offered.
    void ChooseFileAndFilter(const QString& path, const QString& filterStart,
                             QStringList* offered = nullptr) {
        // The dialog's filters are read before any choice is made, so offered gets them as the
        // dialog first showed them.
        answerer_->Expect([=](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            if (!files) return false;
            if (offered) *offered = files->nameFilters();
            // Every filter starting with filterStart gets selected in turn, so the last match
            // wins. The "(" in the Windows-1251 filter's start keeps it from also matching the
            // UTF-8 one.
            for (const QString& filter : files->nameFilters()) {
                if (filter.startsWith(filterStart)) files->selectNameFilter(filter);
            }
            files->selectFile(path);
            QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
            return true;
        });
    }
    QString InFolder(const char* name) const {
        return QString::fromStdString((dir_->path() / name).string());
    }

private slots:
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() { CheckDialogsAndClose(); }

    void theExportsOfferUtf8BesideWindows1251() {
        MakeWindow(WriteGame("игра.gam", {{"Начало", "Калитка.", "", {}}, {"Сад", "", "", {}}}));
        QStringList offered;
        // The names are given without .txt, and the files are read back below with it.
        ChooseFileAndFilter(InFolder("старый"), QStringLiteral("Текстовые файлы ("), &offered);
        // The first export offers exactly two filters, in this order.
        Trigger("mnuFESaveTxt2");
        QCOMPARE(offered, (QStringList{QStringLiteral("Текстовые файлы (*.txt)"),
                                       QStringLiteral("Текстовые файлы в UTF-8 (*.txt)")}));
        ChooseFileAndFilter(InFolder("новый"), QStringLiteral("Текстовые файлы в UTF-8"));
        Trigger("mnuFESaveTxt2");
        ChooseFileAndFilter(InFolder("отчёт"), QStringLiteral("Текстовые файлы в UTF-8"));
        // mnuFESaveTxt writes the report, again asked for in UTF-8.
        Trigger("mnuFESaveTxt");

        std::string old = dir_->Read("старый.txt");
        // The Windows-1251 export begins with the location's heading and its text, in CR LF lines.
        QVERIFY(old.starts_with(gamefile::Cp1251FromUtf8("#Начало\r\n*P 'Калитка.'\r\n")));
        // Once the old export is converted, the UTF-8 export must match it byte for byte.
        QCOMPARE(dir_->Read("новый.txt"), gamefile::Utf8FromCp1251(old));
        // The report's start is compared as UTF-8 bytes, the literal's own encoding.
        QVERIFY(dir_->Read("отчёт.txt").starts_with("Название локации: Начало\r\n"));
    }

    void theImportReadsATextInEitherEncoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The same text is given three ways: as written here in UTF-8 with LF, with the UTF-8 byte
        // order mark ahead of it, and through testing_support::GameText for the Windows-1251 CR LF
        // row.
        const std::string text = "#Начало\n  pl 'Ёлка'\n-\n#Сад\n-\n";
        std::string windows = testing_support::GameText(text);
        QTest::newRow("UTF-8, LF") << QByteArray::fromStdString(text);
        QTest::newRow("UTF-8 with its mark") << QByteArray::fromStdString("\xEF\xBB\xBF" + text);
        QTest::newRow("Windows-1251, CR LF") << QByteArray::fromStdString(windows);
    }
    void theImportReadsATextInEitherEncoding() {
        QFETCH(QByteArray, bytes);
        MakeWindow();
        dir_->Write("исходник.txt", bytes.toStdString());
        answerer_->ChooseFile(InFolder("исходник.txt"));
        Trigger("mnuFILoadTxt");
        QCOMPARE(ListTexts(), (QStringList{"Начало", "Сад"}));
        // Whatever the source encoding, the location's code is stored in Windows-1251 with CR LF
        // endings and without the text's leading indentation.
        QVERIFY(window_->Document().Locations()[0].visit ==
                gamefile::Cp1251FromUtf8("pl 'Ёлка'\r\n"));
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnTextFilesTest)
#include "kiln_text_files_test.moc"
