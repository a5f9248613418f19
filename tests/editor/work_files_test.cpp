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

TEST_F(WorkFilesTest, TheAutosaveGoesToTheFirstWritableFolder) {
    fs::path document = documents / "game.gam";
    EXPECT_EQ(AutosaveFolder(program, document), program);
    EXPECT_FALSE(fs::exists(dir / "data"));

    fs::path notAFolder = dir.Write("program-file", "");
    EXPECT_EQ(AutosaveFolder(notAFolder, document), dir / "data" / "kiln");
    EXPECT_TRUE(fs::is_directory(dir / "data" / "kiln"));

    ScopedEnv unusable("XDG_DATA_HOME", (notAFolder / "sub").string());
    EXPECT_EQ(AutosaveFolder(dir / "missing", document), documents);
    EXPECT_EQ(AutosaveFolder(dir / "missing", dir / "missing" / "game.gam"), fs::path());
}

TEST_F(WorkFilesTest, TheTestRunCopyGoesBesideTheDocumentElseToTheUserFolder) {
    EXPECT_EQ(TestRunFolder(documents / "game.gam"), documents);
    EXPECT_EQ(TestRunFolder(dir / "gone" / "game.gam"), dir / "data" / "kiln");
}

TEST_F(WorkFilesTest, WorkFilesAreSavedWithoutPasswordProgressOrChangeOfModified) {
    GameDocument document;
    Fill(document, {{"Начало", "текст", "", {}}});
    document.SetPassword("secret");
    document.SetFilePath(documents / "game.gam");
    document.MarkModified();
    ScriptedFrontend frontend;

    ASSERT_TRUE(SaveAutosave(document, frontend, program));
    std::optional<fs::path> temp = SaveForTestRun(document, frontend);
    ASSERT_TRUE(temp);
    EXPECT_EQ(*temp, documents / "Temp.gam");
    for (const fs::path& path : {program / "Auto.gam", *temp}) {
        gamefile::GameFileResult read = gamefile::ReadGameFile(path);
        ASSERT_TRUE(read.game) << path;
        EXPECT_EQ(read.game->Password(), "No");
        EXPECT_EQ(read.game->locations, document.Locations());
    }
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(document.Password(), "secret");
    EXPECT_TRUE(frontend.statuses.empty());
}

TEST_F(WorkFilesTest, AWorkFileWithNowhereToGoIsReported) {
    ScopedEnv unusable("XDG_DATA_HOME", (dir.Write("file", "") / "sub").string());
    GameDocument document;
    document.SetFilePath(dir / "gone" / "game.gam");
    ScriptedFrontend frontend;
    EXPECT_FALSE(SaveForTestRun(document, frontend));
    EXPECT_FALSE(SaveAutosave(document, frontend, dir / "gone"));
    EXPECT_EQ(frontend.MessageTexts(), (std::vector<std::string>{"Ошибка при сохранении квеста!",
                                                                 "Ошибка при сохранении квеста!"}));
}

} // namespace
} // namespace kiln
