#include "document_fixtures.h"
#include "editor/document/work_files.h"
#include "gamefile/game_file.h"
#include "scripted_frontend.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kiln {
namespace {

using testing_support::Fill;
using testing_support::ScriptedFrontend;
using testing_support::TempDir;
namespace fs = std::filesystem;

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class WorkFilesTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedEnv dataHome{"XDG_DATA_HOME", (dir / "data").string()};
    fs::path program = dir / "program";
    fs::path documents = dir / "documents";

    void SetUp() override {
        fs::create_directories(program);
        fs::create_directories(documents);
    }
};

TEST_F(WorkFilesTest, TheUserDataFolderFollowsTheEnvironment) {
    EXPECT_EQ(UserDataFolder(), dir / "data" / "kiln");
    ScopedEnv noDataHome("XDG_DATA_HOME", "");
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(UserDataFolder(), fs::path("/home/someone/.local/share/kiln"));
}

TEST_F(WorkFilesTest, TheTestRunCopyGoesBesideTheDocumentElseToTheUserFolder) {
    EXPECT_EQ(TestRunFolder(documents / "game.gam"), documents);
    EXPECT_EQ(TestRunFolder(dir / "gone" / "game.gam"), dir / "data" / "kiln");
}

TEST_F(WorkFilesTest, TheTestRunCopyIsSavedWithoutPasswordProgressOrChangeOfModified) {
    GameDocument document;
    Fill(document, {{"Начало", "текст", "", {}}});
    document.SetPassword("secret");
    document.SetFilePath(documents / "game.gam");
    document.MarkModified();
    ScriptedFrontend frontend;

    std::optional<fs::path> temp = SaveForTestRun(document, frontend);
    ASSERT_TRUE(temp);
    EXPECT_EQ(*temp, documents / "Temp.gam");
    gamefile::GameFileResult read = gamefile::ReadGameFile(*temp);
    ASSERT_TRUE(read.game);
    EXPECT_EQ(read.game->Password(), "No");
    EXPECT_EQ(read.game->locations, document.Locations());
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(document.Password(), "secret");
    EXPECT_TRUE(frontend.statuses.empty());
}

TEST_F(WorkFilesTest, ATestRunWithNowhereToGoIsReported) {
    ScopedEnv unusable("XDG_DATA_HOME", (dir.Write("file", "") / "sub").string());
    GameDocument document;
    document.SetFilePath(dir / "gone" / "game.gam");
    ScriptedFrontend frontend;
    EXPECT_FALSE(SaveForTestRun(document, frontend));
    EXPECT_EQ(frontend.MessageTexts(), (std::vector<std::string>{"Ошибка при сохранении квеста!"}));
}

TEST_F(WorkFilesTest, ARecoveryFileBringsBackTheGameWithItsPathAndPassword) {
    const struct {
        fs::path path;
        bool untitled;
    } cases[] = {
        {documents / "игра.gam", false},
        {documents / "NoName.gam", true},
        {documents / "two\nlines.gam", false}, // any byte a path may hold
    };
    for (const auto& c : cases) {
        GameDocument document;
        Fill(document, {{"Начало", "текст", "", {{"Взять", "p 1"}}}, {"Сад", "", "", {}}});
        document.SetDeclarations("Sub A\r\nEnd Sub");
        document.SetPassword("tajna 42");
        document.SetFilePath(c.path);
        document.SetUntitled(c.untitled);
        fs::path file = dir / "Auto.gam";
        ASSERT_TRUE(WriteRecoveryFile(document, file));
        std::optional<DocumentContent> content = ReadRecoveryFile(file);
        ASSERT_TRUE(content) << c.path;
        EXPECT_EQ(content->locations, document.Locations());
        EXPECT_EQ(content->declarations, "Sub A\r\nEnd Sub");
        EXPECT_EQ(content->password, "tajna 42");
        EXPECT_EQ(content->filePath, c.path);
        EXPECT_EQ(content->untitled, c.untitled);
    }
    // Nothing the author sees changes with the autosave.
    EXPECT_FALSE(fs::exists(documents / "игра.gam"));
}

TEST_F(WorkFilesTest, ARecoveryFileWithoutItsCompanionIsNotTaken) {
    GameDocument document;
    fs::path file = dir / "Auto.gam";
    ASSERT_TRUE(WriteRecoveryFile(document, file));
    fs::remove(dir / "Auto.gam.where");
    EXPECT_FALSE(ReadRecoveryFile(file));
    ASSERT_TRUE(WriteRecoveryFile(document, file));
    RemoveRecoveryFile(file);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(dir / "Auto.gam.where"));
    EXPECT_FALSE(ReadRecoveryFile(file));
    EXPECT_FALSE(ReadRecoveryFile(dir / "missing.gam"));
}

} // namespace
} // namespace kiln
