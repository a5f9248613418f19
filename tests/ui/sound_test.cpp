// The player's sound: every format it reads plays and ends, several sounds
// at once, damaged files refused without harm, and the games' play, close
// and saved play lists on top of it. The audio goes to SDL's silent driver.
#include "player/language/variables.h"
#include "player/ui/options_dialog.h"
#include "player/ui/sound_device.h"
#include "window_test_base.h"

#include <QCheckBox>
#include <QTest>

namespace orb::ui::testing {
namespace {

namespace fs = std::filesystem;

// Converts through the QString's standard string, so names with Cyrillic letters reach the file
// system as the tests wrote them.
fs::path Native(const QString& path) {
    return fs::path(path.toStdString());
}

// ORB_TEST_SOUNDS is the folder of sample files given to the build, and each sample is looked up
// there by name.
fs::path Sample(const char* name) {
    return fs::path(ORB_TEST_SOUNDS) / name;
}

} // namespace

// Each test starts from a new window and its own temporary folder, dir_, where the generated tones
// and the game's files are written.
class SoundTest : public WindowTestBase {
    Q_OBJECT

private:
    // Writes a WAV tone of the given length into dir_ and returns its path. The long tones outlast
    // every check, and the 50 ms ones end on purpose.
    fs::path Tone(const std::string& name, int milliseconds) {
        return Native(WriteTone(*dir_, name, milliseconds));
    }
    void Choose(int action) {
        window_->RunEvent([&] { window_->engine().ChooseAction(action); });
    }
    // Asks the window's frontend, which the game drives, whether a file in dir_ is playing.
    bool Playing(const std::string& name) { return window_->frontend().IsPlaying(*dir_ / name); }

private slots:
    void initTestCase() {
        IsolateSettings();
        // A driver already set in the environment is kept. Otherwise the dummy driver lets sound
        // open without audio hardware.
        if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    }
    void init() { MakeWindow(); }
    void cleanup() { CheckDialogsAndClose(); }

    void everyFormatPlaysUntilStopped_data() {
        QTest::addColumn<QString>("file");
        // The WAV is written by the test itself into that test's dir_, so its row carries an empty
        // name.
        QTest::newRow("WAV") << QString();
        for (const char* name : {"tone.ogg", "tone.mp3", "tune.mid", "tune.mod"})
            QTest::newRow(name) << QString::fromStdString(Sample(name).string());
    }
    void everyFormatPlaysUntilStopped() {
        QFETCH(QString, file);
        if (file.isEmpty()) file = WriteTone(*dir_, "тон.wav", 5000);
        if (file.endsWith(QLatin1String(".mid")) && FindSoundFont().empty()) {
            QSKIP("no General MIDI sound font on this machine");
        }
        SoundDevice sound;
        QVERIFY(sound.Play(Native(file)));
        QVERIFY(sound.IsPlaying(Native(file)));
        // A file that is still playing after 100 ms has really started decoding, rather than
        // stopping at once.
        QTest::qWait(100);
        QVERIFY(sound.IsPlaying(Native(file)));
        QVERIFY(sound.Stop(Native(file)));
        QVERIFY(!sound.IsPlaying(Native(file)));
    }

    void theSoundFontIsTakenInTheOrderOfTheChoice() {
        fs::path first = dir_->Write("fonts/first.sf2", "RIFF");
        fs::path other = dir_->Write("more/other.sf3", "RIFF");
        // Comment lines and missing fonts are skipped. The folder entry ends in a slash, and the
        // last file has trailing spaces.
        fs::path choice = dir_->Write(
            "soundfonts.conf", "# notes and missing fonts are passed over\n" +
                                   (*dir_ / "none.sf2").string() + "\n" +
                                   (*dir_ / "more").string() + "/\n" + first.string() + "  \n");
        // The files first, in their order; then the folders' fonts.
        QCOMPARE(FindSoundFont(choice), first);
        // With the listed file gone, the font inside the listed folder is the one taken.
        fs::remove(first);
        QCOMPARE(FindSoundFont(choice), other);
        fs::remove(other);
        // With no font left, or with no choice file at all, the result is an empty path.
        QCOMPARE(FindSoundFont(choice), fs::path());
        QCOMPARE(FindSoundFont(*dir_ / "no-choice.conf"), fs::path());
    }

    void aSoundThatHasEndedIsNotPlaying() {
        SoundDevice sound;
        fs::path beep = Tone("beep.wav", 50);
        QVERIFY(sound.Play(beep));
        QVERIFY(WaitUntil([&] { return !sound.IsPlaying(beep); }));
        // Playing it again starts it from the beginning.
        QVERIFY(sound.Play(beep));
        QVERIFY(sound.IsPlaying(beep));
    }

    void effectsAndOneMusicPlayTogether() {
        SoundDevice sound;
        fs::path rain = Tone("rain.wav", 5000);
        fs::path wind = Tone("wind.wav", 5000);
        QVERIFY(sound.Play(rain));
        QVERIFY(sound.Play(wind));
        // The module is the one music. The Ogg file is played next and still keeps going alongside
        // it.
        QVERIFY(sound.Play(Sample("tune.mod")));
        QVERIFY(sound.Play(Sample("tone.ogg")));
        for (const fs::path& file : {rain, wind, Sample("tune.mod"), Sample("tone.ogg")})
            QVERIFY2(sound.IsPlaying(file), file.c_str());

        // A second music ends the first; the effects go on.
        fs::path music = dir_->path() / "music.mod";
        // A copy under another path counts as a different music, so it replaces the one playing.
        fs::copy_file(Sample("tune.mod"), music);
        QVERIFY(sound.Play(music));
        QVERIFY(sound.IsPlaying(music));
        QVERIFY(!sound.IsPlaying(Sample("tune.mod")));
        QVERIFY(sound.IsPlaying(rain));

        sound.StopAll();
        for (const fs::path& file : {rain, wind, music, Sample("tone.ogg")})
            QVERIFY(!sound.IsPlaying(file));
    }

    void moreEffectsThanChannelsEndTheOldest() {
        SoundDevice sound;
        std::vector<fs::path> files;
        // The loop runs kEffectChannels + 1 times, one more tone than there are effect channels,
        // so the first tone has to give way.
        for (int i = 0; i <= kEffectChannels; ++i) {
            files.push_back(Tone("tone" + std::to_string(i) + ".wav", 5000));
            QVERIFY(sound.Play(files.back()));
        }
        QVERIFY(!sound.IsPlaying(files.front()));
        for (size_t i = 1; i < files.size(); ++i)
            QVERIFY(sound.IsPlaying(files[i]));
    }

    void stoppingNeedsOnlyAFile() {
        SoundDevice sound;
        // Stopping an existing file that was never started still succeeds, while a missing file
        // fails.
        QVERIFY(sound.Stop(Tone("quiet.wav", 100))); // never started
        QVERIFY(!sound.Stop(dir_->path() / "нет.wav"));
        QVERIFY(!sound.IsPlaying(dir_->path() / "нет.wav"));
        // The device opens lazily. None of the calls above has had to play anything.
        QVERIFY(!sound.IsOpen()); // nothing has needed the device yet
    }

    void damagedFilesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // The length is given explicitly because the bytes contain NULs, which would otherwise cut
        // the array short.
        QByteArray header = QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16);
        QTest::newRow("empty") << "empty.wav" << QByteArray();
        QTest::newRow("noise") << "noise.wav" << QByteArray(3000, '\x5A');
        QTest::newRow("header cut short") << "short.wav" << header;
        QTest::newRow("huge format chunk")
            << "format.wav" << header + QByteArray("\xFF\xFF\xFF\x7F\x01\x00", 6);
        QTest::newRow("MIDI without its track")
            << "tune.mid" << QByteArray("MThd\0\0\0\6\0\0\0\1\0\x60", 14);
        QTest::newRow("MIDI track cut short")
            << "tune.mid" << QByteArray("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\1\0\0\x90", 24);
        QTest::newRow("MIDI of noise")
            << "tune.mid" << QByteArray("MThd") + QByteArray(300, '\x7F');
        QTest::newRow("module of noise") << "tune.mod" << QByteArray(4000, '\x07');
        QTest::newRow("Ogg page of noise") << "tone.ogg" << QByteArray("OggS") + QByteArray(500, 1);
    }
    void damagedFilesAreRefused() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        SoundDevice sound;
        fs::path file = dir_->Write(name.toStdString(), bytes.toStdString());
        QVERIFY(!sound.Play(file));
        QVERIFY(!sound.IsPlaying(file));
        // A folder and a missing file are refused by the same device that refused the damaged one.
        QVERIFY(!sound.Play(dir_->path())); // a folder
        QVERIFY(!sound.Play(dir_->path() / "нет.wav"));
        // The device still plays what it can read.
        fs::path good = Tone("good.wav", 2000);
        QVERIFY(sound.Play(good));
        QVERIFY(sound.IsPlaying(good));
    }

    void aGamePlaysAndClosesItsSounds() {
        Tone("Дождь.wav", 5000);
        Tone("ветер.wav", 5000);
        // The scripts name the files in a different letter case than the ones on disk, and the
        // sounds are still found.
        Start({{"Начало",
                "",
                "",
                {{"Дождь", "play 'дождь.wav'"},
                 {"Ветер", "play 'Ветер.wav'"},
                 {"Тише", "close 'Дождь.wav'"},
                 {"Тишина", "close all"},
                 {"Нет", "play 'нет.wav'"},
                 {"Слышно", "pl isplay('ветер.wav')"}}}});
        Choose(0);
        Choose(1);
        QVERIFY(Playing("Дождь.wav"));
        QVERIFY(Playing("ветер.wav"));
        // The play list stores each name in lower case, with a '|' after every entry.
        QCOMPARE(FromEngine(TheWorld().playList), QStringLiteral("дождь.wav|ветер.wav|"));
        // isplay gives -1 for a sound that is playing.
        Choose(5);
        QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("txtVars"))
                     ->property("plainText")
                     .toString()
                     .trimmed(),
                 QStringLiteral("-1"));
        Choose(2);
        QVERIFY(!Playing("Дождь.wav"));
        QVERIFY(Playing("ветер.wav"));
        Choose(3);
        QVERIFY(!Playing("ветер.wav"));
        // close all empties the play list completely.
        QCOMPARE(TheWorld().playList, std::string());

        // An OK is queued for the error that playing a missing file brings up. The message must
        // contain 53.
        answerer_->ClickOk();
        Choose(4);
        QVERIFY(answerer_->Seen().value(0).contains(QStringLiteral("53")));
    }

    void withSoundOffTheGameRecordsButNothingPlays() {
        Tone("дождь.wav", 5000);
        Start({{"Начало", "", "", {{"Дождь", "play 'дождь.wav'"}, {"Нет", "play 'нет.wav'"}}}});
        auto* sound = window_->optionsDialog().findChild<QCheckBox*>(QStringLiteral("chkSound"));
        // Fill loads the current settings into the dialog. Clicking the box then applies the
        // change at once, to both the window's settings and the game's options.
        window_->optionsDialog().Fill();
        QVERIFY(sound->isChecked());
        sound->click();
        QVERIFY(window_->Settings().noSound);
        QVERIFY(TheWorld().options.noSound);
        Choose(0);
        Choose(1); // not even a missing file is looked for
        // The play list still records every play, the missing file included, while nothing is
        // actually sounded.
        QCOMPARE(FromEngine(TheWorld().playList), QStringLiteral("дождь.wav|нет.wav|"));
        QVERIFY(!Playing("дождь.wav"));
        QVERIFY(!window_->frontend().Sound().IsOpen());
    }

    void aSavedGameKeepsOnlyTheSoundsStillPlaying() {
        Tone("долгий.wav", 8000);
        Tone("короткий.wav", 50);
        Start({{"Начало",
                "",
                "",
                {{"Звуки", "play 'долгий.wav' & play 'короткий.wav'"},
                 {"Сохранить", "savegame 'игра.sav'"},
                 {"Тишина", "close all"},
                 {"Загрузить", "opengame 'игра.sav'"}}}});
        Choose(0);
        // The short tone must have ended before saving, so that only sounds still playing go into
        // the save.
        QVERIFY(WaitUntil([&] { return !Playing("короткий.wav"); }));
        Choose(1);
        QCOMPARE(FromEngine(TheWorld().playList), QStringLiteral("долгий.wav|"));
        Choose(2);
        QVERIFY(!Playing("долгий.wav"));
        // Loading starts the saved sounds again and rebuilds the same play list.
        Choose(3);
        QVERIFY(Playing("долгий.wav"));
        QVERIFY(!Playing("короткий.wav"));
        QCOMPARE(FromEngine(TheWorld().playList), QStringLiteral("долгий.wav|"));
    }

    void closingTheWindowStopsEverySound() {
        Tone("дождь.wav", 5000);
        // The starting location's own code plays the sound, so it is already playing once Start
        // returns.
        Start({{"Начало", "", "play 'дождь.wav'", {}}});
        QVERIFY(Playing("дождь.wav"));
        // Closing the main window has to stop every sound it started.
        window_->close();
        QVERIFY(!Playing("дождь.wav"));
    }
};

} // namespace orb::ui::testing

QTEST_MAIN(orb::ui::testing::SoundTest)
#include "sound_test.moc"
