/*
 * Checks where the program looks for the user's documents, its preferences and its scratch files.
 * Every test points HOME at an empty temporary folder and clears the XDG variables, then adds
 * folders, a user-dirs.dirs file or variables step by step and asks again, so later expectations
 * rest on what earlier steps made. The environment belongs to the whole process, so changes go
 * through the fixture, which undoes them.
 */
#include "platform/files/StandardFolders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>

#include "platform/files/FileErrors.h"
#include "tests/support/TempFolder.h"

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvironmentTest : public ::testing::Test {
protected:
  // A null value unsets the variable. The old value is saved on the first change only: when
  // UseHome clears XDG_CONFIG_HOME and the test sets it later, the saved value is still the one
  // from before the test.
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // An unset variable is kept apart from an empty one, so that it is unset again afterwards
      // and not set to "".
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }
  // Clearing the XDG variables makes the defaults under HOME apply and keeps the real user's
  // folders out of the test.
  void UseHome() {
    Set("HOME", home.path.c_str());
    Set("XDG_CONFIG_HOME", nullptr);
    Set("XDG_CACHE_HOME", nullptr);
  }

  TempFolder home;

private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Replaces the whole file, so each call leaves just the text it was given.
void WriteUserDirs(const std::string& configFolder, const std::string& text) {
  std::filesystem::create_directories(configFolder);
  WriteBytes(configFolder + "/user-dirs.dirs", Bytes(text));
}

}  // namespace

TEST_F(EnvironmentTest, DocumentsFromUserDirsThenDocumentsThenHome) {
  UseHome();
  std::string folder;
  ASSERT_TRUE(DocumentsFolder(folder));
  EXPECT_EQ(folder, home.path);  // nothing else exists

  std::filesystem::create_directory(home.Path("Documents"));
  ASSERT_TRUE(DocumentsFolder(folder));
  EXPECT_EQ(folder, home.Path("Documents"));

  // The folder's name looks like a shell command. In the file $HOME is to be expanded, while the
  // escaped dollar becomes a plain one and the rest stays text that is never run.
  std::filesystem::create_directory(home.Path("Dokumente $(touch x)"));
  WriteUserDirs(home.Path(".config"),
                "# written by the desktop\nXDG_MUSIC_DIR=\"$HOME/Music\"\n"
                "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente \\$(touch x)\"\n");
  ASSERT_TRUE(DocumentsFolder(folder));
  EXPECT_EQ(folder, home.Path("Dokumente $(touch x)"));
  EXPECT_FALSE(PathExists(home.Path("x")));

  // A named folder that does not exist falls back to ~/Documents.
  WriteUserDirs(home.Path(".config"), "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n");
  ASSERT_TRUE(DocumentsFolder(folder));
  EXPECT_EQ(folder, home.Path("Documents"));

  // An absolute path, read from $XDG_CONFIG_HOME when that is absolute.
  TempFolder config;
  Set("XDG_CONFIG_HOME", config.path.c_str());
  WriteUserDirs(config.path, "XDG_DOCUMENTS_DIR=\"" + home.path + "\"\n");
  ASSERT_TRUE(DocumentsFolder(folder));
  // Documents still exists in the home folder, so this answer can only come from the file in the
  // new configuration folder.
  EXPECT_EQ(folder, home.path);

  // A relative value is never taken (it would be the current directory).
  WriteUserDirs(config.path, "XDG_DOCUMENTS_DIR=\"Documents\"\n");
  ASSERT_TRUE(DocumentsFolder(folder));
  EXPECT_EQ(folder, home.Path("Documents"));
}

TEST_F(EnvironmentTest, PreferencesAndScratchFolders) {
  UseHome();
  std::string prefs, scratch;
  ASSERT_EQ(PreferencesFolder(prefs), kNoErr);
  EXPECT_EQ(prefs, home.Path(".config/Vorn X"));
  ASSERT_EQ(ScratchFolder(scratch), kNoErr);
  EXPECT_EQ(scratch, home.Path(".cache/Vorn X"));
  struct stat st {};
  ASSERT_EQ(::stat(scratch.c_str(), &st), 0);
  // The mask 07777 takes in the setuid, setgid and sticky bits too, so none of them may be set.
  EXPECT_EQ(st.st_mode & 07777, 0700u);

  // A scratch folder left open to others is narrowed again.
  ::chmod(scratch.c_str(), 0755);
  ASSERT_EQ(ScratchFolder(scratch), kNoErr);
  ASSERT_EQ(::stat(scratch.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);

  TempFolder xdg;
  Set("XDG_CONFIG_HOME", xdg.path.c_str());
  // Nothing has made this cache folder yet, so the call has to succeed with the parent missing as
  // well.
  Set("XDG_CACHE_HOME", (xdg.path + "/cache").c_str());
  ASSERT_EQ(PreferencesFolder(prefs), kNoErr);
  EXPECT_EQ(prefs, xdg.Path("Vorn X"));
  ASSERT_EQ(ScratchFolder(scratch), kNoErr);
  EXPECT_EQ(scratch, xdg.Path("cache/Vorn X"));

  // Relative XDG variables are ignored.
  Set("XDG_CONFIG_HOME", "rel/config");
  Set("XDG_CACHE_HOME", "rel/cache");
  ASSERT_EQ(PreferencesFolder(prefs), kNoErr);
  EXPECT_EQ(prefs, home.Path(".config/Vorn X"));
  ASSERT_EQ(ScratchFolder(scratch), kNoErr);
  EXPECT_EQ(scratch, home.Path(".cache/Vorn X"));
}

TEST_F(EnvironmentTest, ScratchFolderThatIsASymlinkIsRefused) {
  UseHome();
  TempFolder elsewhere;
  std::filesystem::create_directories(home.Path(".cache"));
  // The link leads to a folder that exists, so following it would work and would put the scratch
  // files there. It has to be refused for being a link, with the caller's string left alone.
  ASSERT_EQ(::symlink(elsewhere.path.c_str(), home.Path(".cache/Vorn X").c_str()), 0);
  std::string scratch = "unchanged";
  EXPECT_EQ(ScratchFolder(scratch), kPermissionErr);
  EXPECT_EQ(scratch, "unchanged");
}
