/*
 * Exercises SettingsFile against a real temporary folder: a missing file is created empty, each
 * write is saved at once in UTF-8 with a byte order mark unless a batch or a save request defers
 * it, and edits made outside are seen at the next access and merged with unsaved changes. Failures
 * keep the changes in memory and leave the old file alone, and anything that is not a regular text
 * file is never overwritten. Further cases cover permissions, links, temporary files of other
 * processes and where locateSettingsFile puts the file. Most tests write bytes directly, use a
 * SettingsFile, then read the bytes back.
 */
#include "core/settings/settings_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/text_encoding.h"
#include "temp_folder.h"

namespace wall {
namespace {

using testing::kBom;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;
namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
 protected:
  // Declared before path so that it is built first: path's initialiser calls folder.file.
  TempFolder folder;
  std::string path = folder.file("Setting.ini");

  // Lists leftover temporary files, which a finished or failed save must not leave behind.
  std::vector<std::string> temporaryFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder.path())) {
      if (e.path().filename().string().ends_with(".tmp")) names.push_back(e.path().filename().string());
    }
    return names;
  }

  // Identifies the file behind a path; a save that replaces the file changes it, an edit in place
  // does not. If stat fails the zeroed st_ino is returned.
  static ino_t inodeOf(const std::string& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
  }
};

TEST_F(SettingsFileTest, CreatesAMissingFileAndItsFolder) {
  const std::string nested = folder.file("a/b/Setting.ini");
  SettingsFile file(nested);
  ASSERT_TRUE(fs::exists(nested));
  // The missing file and both missing folders are made at once, and the file starts empty.
  EXPECT_EQ(fs::file_size(nested), 0u);
  EXPECT_EQ(file.readInt("SETTING", "Row", 3), 3);
  EXPECT_FALSE(file.hasUnsavedChanges());
}

TEST_F(SettingsFileTest, RecreatesAFileRemovedWhileRunning) {
  SettingsFile file(path);
  ASSERT_TRUE(file.writeInt("SETTING", "Row", 5));
  fs::remove(path);
  // A file removed while running reads as empty, so the default comes back, and is made again.
  EXPECT_EQ(file.readInt("SETTING", "Row", 3), 3);  // gone means empty
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(SettingsFileTest, SavesEachWriteAtOnceAsUtf8WithAMark) {
  SettingsFile file(path);
  ASSERT_TRUE(file.writeInt("SETTING", "Row", 5));
  ASSERT_TRUE(file.writeString("Wall", "Wall_Mode0", "会议模式"));
  ASSERT_TRUE(file.writeBool("SETTING", "Began", true));
  EXPECT_FALSE(file.hasUnsavedChanges());
  // New sections are separated by a blank line and use CRLF; Began joins the existing [SETTING]
  // after Row.
  EXPECT_EQ(readBytes(path), kBom + "[SETTING]\r\nRow=5\r\nBegan=1\r\n\r\n[Wall]\r\nWall_Mode0=会议模式\r\n");
  SettingsFile again(path);
  // Names match without regard to case when read back in a new SettingsFile.
  EXPECT_EQ(again.readInt("setting", "ROW", 3), 5);
  EXPECT_TRUE(again.readBool("SETTING", "began", false));
  EXPECT_EQ(again.readString("Wall", "Wall_Mode0", ""), "会议模式");
}

TEST_F(SettingsFileTest, LegacyFileKeepsItsLinesAndBecomesUtf8) {
  // Bytes in a legacy encoding, converted on reading into the UTF-8 text the checks below expect.
  const std::string legacy = "; \xD7\xA2\xCA\xCD\r\n[Wall]\r\nWall_Mode0=\xC4\xA3\xCA\xBD\x31\r\nUnknown=x\r\n";
  writeBytes(path, legacy);
  SettingsFile file(path);
  EXPECT_EQ(file.readString("Wall", "Wall_Mode0", ""), "模式1");
  EXPECT_EQ(readBytes(path), legacy);  // reading never rewrites
  ASSERT_TRUE(file.writeInt("Wall", "Wall_Mode", 2));
  // The first save rewrites the whole file in UTF-8 with a mark, keeping the comment, the unknown
  // key and the CRLF endings.
  EXPECT_EQ(readBytes(path), kBom + "; 注释\r\n[Wall]\r\nWall_Mode0=模式1\r\nUnknown=x\r\nWall_Mode=2\r\n");
}

TEST_F(SettingsFileTest, UnchangedValueIsNotSavedAgain) {
  SettingsFile file(path);
  ASSERT_TRUE(file.writeInt("S", "k", 5));
  const auto inode = inodeOf(path);
  ASSERT_TRUE(file.writeInt("S", "k", 5));
  // The string "5" equals the stored text of the integer 5, so this write is unchanged too.
  ASSERT_TRUE(file.writeString("S", "k", "5"));
  EXPECT_EQ(inodeOf(path), inode);  // each save is a new file: none happened
  ASSERT_TRUE(file.writeInt("S", "k", 6));
  EXPECT_NE(inodeOf(path), inode);
}

TEST_F(SettingsFileTest, RefusesNamesAndValuesThatCannotBeStored) {
  SettingsFile file(path);
  EXPECT_FALSE(file.writeString("S", "a=b", "v"));
  EXPECT_FALSE(file.writeString("S]", "k", "v"));
  EXPECT_FALSE(file.writeString("S", "k", "two\nlines"));
  EXPECT_FALSE(file.hasUnsavedChanges());
  // The refused writes changed nothing, so the file is still the empty one made at start.
  EXPECT_EQ(readBytes(path), "");
}

// ---- Edits made by someone else --------------------------------------------

enum class EditKind {
  // k=1 becomes k=2, keeping the size.
  InPlaceSameSize,
  // k=22 makes the file one byte longer.
  InPlaceOtherSize,
  // Written to a new file and renamed over the old one, so the inode changes.
  Replaced,
  // Waits 150 ms first so the modification time differs from the last one read.
  InPlaceLater,
  // Same size, same inode and the old modification time: what a file system
  // with coarse time stamps shows for an edit within the same tick.
  InPlaceSameStamp,
};

class ExternalEditTest : public SettingsFileTest, public ::testing::WithParamInterface<EditKind> {
 protected:
  void edit(const std::string& bytes) {
    // Each kind changes the file in a different way that SettingsFile must notice as changed.
    switch (GetParam()) {
      case EditKind::InPlaceLater:
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        [[fallthrough]];
      case EditKind::InPlaceSameSize:
      case EditKind::InPlaceOtherSize: writeBytes(path, bytes); break;
      case EditKind::InPlaceSameStamp: {
        struct stat before {};
        ::stat(path.c_str(), &before);
        writeBytes(path, bytes);
        // Puts back the access and modification times read before the write.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        break;
      }
      case EditKind::Replaced:
        writeBytes(path + ".new", bytes);
        fs::rename(path + ".new", path);
        break;
    }
  }
  std::string editedText() const {
    return GetParam() == EditKind::InPlaceOtherSize ? "[S]\nk=22\nother=1\n" : "[S]\nk=2\nother=1\n";
  }
  // The value editedText holds for key k.
  std::int32_t editedValue() const { return GetParam() == EditKind::InPlaceOtherSize ? 22 : 2; }
};

TEST_P(ExternalEditTest, IsSeenAtTheNextAccess) {
  writeBytes(path, "[S]\nk=1\nother=1\n");
  SettingsFile file(path);
  ASSERT_EQ(file.readInt("S", "k", 0), 1);
  edit(editedText());
  EXPECT_EQ(file.readInt("S", "k", 0), editedValue());
}

// Our unsaved change and their edit both survive; on the same key ours wins.
TEST_P(ExternalEditTest, MergesWithOurUnsavedChanges) {
  writeBytes(path, "[S]\nk=1\nother=1\n");
  SettingsFile file(path);
  int requests = 0;
  file.setSaveRequest([&] { ++requests; });
  ASSERT_TRUE(file.writeInt("S", "other", 7));
  ASSERT_TRUE(file.writeString("New", "key", "ours"));
  // With a save request set, each write calls it instead of saving, so two writes give two calls.
  EXPECT_EQ(requests, 2);
  edit(editedText());
  EXPECT_EQ(file.readInt("S", "k", 0), editedValue());
  EXPECT_EQ(file.readInt("S", "other", 0), 7);
  // The save writes their edited file with our unsaved keys merged in, both other=7 and the new
  // section.
  ASSERT_TRUE(file.saveNow());
  SettingsFile reread(path);
  EXPECT_EQ(reread.readInt("S", "k", 0), editedValue());
  EXPECT_EQ(reread.readInt("S", "other", 0), 7);
  EXPECT_EQ(reread.readString("New", "key", ""), "ours");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExternalEditTest,
                         ::testing::Values(EditKind::InPlaceSameSize, EditKind::InPlaceOtherSize, EditKind::Replaced,
                                           EditKind::InPlaceLater, EditKind::InPlaceSameStamp));

// ---- Batches and the save request -----------------------------------------

TEST_F(SettingsFileTest, BatchSavesItsWritesTogetherWhenTheOutermostEnds) {
  SettingsFile file(path);
  ASSERT_TRUE(file.writeInt("S", "a", 0));
  const std::string before = readBytes(path);
  {
    SettingsFile::Batch outer(file);
    file.writeInt("S", "a", 1);
    {
      SettingsFile::Batch inner(file);
      file.writeInt("S", "b", 2);
    }
    // Nothing reaches the disk while the outer batch is open, even after the inner one ends.
    EXPECT_EQ(readBytes(path), before);
    EXPECT_TRUE(file.hasUnsavedChanges());
    file.writeInt("S", "c", 3);
  }
  EXPECT_FALSE(file.hasUnsavedChanges());
  // All three writes arrive in one save when the outer batch closes.
  EXPECT_EQ(readBytes(path), kBom + "[S]\r\na=1\r\nb=2\r\nc=3\r\n");
}

TEST_F(SettingsFileTest, BatchReadsOneVersionOfTheFile) {
  writeBytes(path, "[S]\nk=1\n");
  SettingsFile file(path);
  {
    SettingsFile::Batch batch(file);
    EXPECT_EQ(file.readInt("S", "k", 0), 1);
    writeBytes(path, "[S]\nk=22\n");
    // Inside a batch the file is not read again, so the outside edit stays unseen until the batch
    // ends.
    EXPECT_EQ(file.readInt("S", "k", 0), 1);
  }
  EXPECT_EQ(file.readInt("S", "k", 0), 22);
}

TEST_F(SettingsFileTest, SaveRequestDefersSavingToItsOwner) {
  SettingsFile file(path);
  std::atomic<int> requests = 0;
  file.setSaveRequest([&] { ++requests; });
  ASSERT_TRUE(file.writeInt("S", "a", 1));
  // One request per write outside a batch, and the write itself is not saved: the file stays
  // empty.
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(readBytes(path), "");
  EXPECT_EQ(file.readInt("S", "a", 0), 1);  // the document has it already
  {
    SettingsFile::Batch batch(file);
    file.writeInt("S", "b", 2);
    file.writeInt("S", "c", 3);
    EXPECT_EQ(requests, 1);  // not inside the batch
  }
  // The batch gives one request when it ends, not one for each write in it.
  EXPECT_EQ(requests, 2);
  ASSERT_TRUE(file.saveNow());
  EXPECT_FALSE(file.hasUnsavedChanges());
  EXPECT_EQ(readBytes(path), kBom + "[S]\r\na=1\r\nb=2\r\nc=3\r\n");
  // Back to saving at once.
  file.setSaveRequest({});
  // With no save request, writes save at once again and do not call the old one.
  ASSERT_TRUE(file.writeInt("S", "d", 4));
  EXPECT_EQ(requests, 2);
  EXPECT_FALSE(file.hasUnsavedChanges());
}

TEST_F(SettingsFileTest, SaveRequestMayCallBackIntoTheFile) {
  SettingsFile file(path);
  // Calling saveNow from inside the request only works if no lock is held while the request runs.
  file.setSaveRequest([&] { EXPECT_TRUE(file.saveNow()); });  // no lock may be held here
  ASSERT_TRUE(file.writeInt("S", "a", 1));
  EXPECT_FALSE(file.hasUnsavedChanges());
  EXPECT_EQ(SettingsFile(path).readInt("S", "a", 0), 1);
}

// Four threads each write 25 distinct keys in their own batches and read a shared key meanwhile;
// every one of the 100 keys must be in the file afterwards.
TEST_F(SettingsFileTest, ConcurrentWritersLoseNothing) {
  SettingsFile file(path);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&file, t] {
      for (int i = 0; i < 25; ++i) {
        SettingsFile::Batch batch(file);
        file.writeInt("T" + std::to_string(t), "k" + std::to_string(i), i);
        (void)file.readInt("T0", "k0", 0);
      }
    });
  }
  for (auto& th : threads) th.join();
  SettingsFile reread(path);
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 25; ++i) ASSERT_EQ(reread.readInt("T" + std::to_string(t), "k" + std::to_string(i), -1), i);
  }
}

// The write-behind save writes and flushes the new bytes with the file
// unlocked: other threads read and write meanwhile, nothing they change is
// lost, and an outside edit made meanwhile is kept.
TEST_F(SettingsFileTest, ASaveInProgressBlocksNobodyAndLosesNothing) {
  struct Case {
    const char* what;
    // An outside edit means a second SettingsFile on the same path writes to disk.
    bool outsideEdit;  // else: this program's other thread reads and writes
  };
  for (const Case& c : {Case{"another thread", false}, Case{"an outside edit", true}}) {
    SCOPED_TRACE(c.what);
    fs::remove(path);
    SettingsFile file(path);
    // An empty request stops writes from saving, so saveNow below is the only save.
    file.setSaveRequest([] {});  // the owner saves, below
    ASSERT_TRUE(file.writeInt("S", "a", 1));
    int windows = 0;
    // The observer runs while the save writes its bytes, giving another thread the chance to act
    // on the file then.
    file.setSaveWindowObserver([&] {
      ++windows;
      auto meanwhile = std::async(std::launch::async, [&] {
        if (c.outsideEdit) {
          SettingsFile other(path);
          return other.writeInt("S", "outside", 7) ? 1 : 0;
        }
        const int seen = file.readInt("S", "a", 0);
        return file.writeInt("S", "late", 2) ? seen : -1;
      });
      // Were the file locked for the save, this would never be ready.
      ASSERT_EQ(meanwhile.wait_for(std::chrono::seconds(30)), std::future_status::ready);
      // 1 means the other thread read a=1 and its write succeeded, or the outside write succeeded.
      EXPECT_EQ(meanwhile.get(), 1);
    });
    ASSERT_TRUE(file.saveNow());
    EXPECT_EQ(windows, 1);
    file.setSaveWindowObserver({});
    if (c.outsideEdit) {
      // The prepared bytes did not know the edit: saved again over it.
      EXPECT_FALSE(file.hasUnsavedChanges());
      // The outside edit wrote outside=7 first; the save saw it and merged our a=1 after it.
      EXPECT_EQ(readBytes(path), kBom + "[S]\r\noutside=7\r\na=1\r\n");
    } else {
      // What was written during the save waits for the next one.
      EXPECT_TRUE(file.hasUnsavedChanges());
      EXPECT_EQ(readBytes(path), kBom + "[S]\r\na=1\r\n");
      ASSERT_TRUE(file.saveNow());
      EXPECT_FALSE(file.hasUnsavedChanges());
      EXPECT_EQ(readBytes(path), kBom + "[S]\r\na=1\r\nlate=2\r\n");
    }
    // In both cases the save leaves no temporary file behind.
    EXPECT_TRUE(temporaryFiles().empty());
  }
}

// ---- Failures ------------------------------------------------------------

// A disk that fills up: a file size limit makes the write fail the same way.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored so that writing past the limit fails with an error instead of ending the
  // process; the previous limit and handler are kept for the destructor.
  explicit FileSizeLimit(rlim_t bytes) {
    old_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Restores the limit before the handler, so the signal is never handled by default while the
  // limit is still low.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_);
  }

 private:
  // The limit in force before, put back in the destructor.
  rlimit saved_{};
  void (*old_)(int) = nullptr;
};

TEST_F(SettingsFileTest, FailedSaveKeepsChangesAndTheOldFile) {
  SettingsFile file(path);
  ASSERT_TRUE(file.writeString("S", "small", "1"));
  const std::string before = readBytes(path);
  {
    // 64 bytes is room for the small file but not for 1000 bytes of x.
    FileSizeLimit full(64);
    EXPECT_FALSE(file.writeString("S", "big", std::string(1000, 'x')));
    EXPECT_TRUE(file.hasUnsavedChanges());
    EXPECT_FALSE(file.lastError().empty());
    // Saving again under the limit fails the same way.
    EXPECT_FALSE(file.saveNow());
  }
  // The old file survives and the partly written temporary file is removed.
  EXPECT_EQ(readBytes(path), before);
  EXPECT_TRUE(temporaryFiles().empty());
  EXPECT_EQ(file.readString("S", "big", "").size(), 1000u);  // still in memory
  ASSERT_TRUE(file.saveNow());
  EXPECT_FALSE(file.hasUnsavedChanges());
  // A good save clears lastError.
  EXPECT_TRUE(file.lastError().empty());
  EXPECT_EQ(SettingsFile(path).readString("S", "big", "").size(), 1000u);
}

TEST_F(SettingsFileTest, ReadOnlyFolderFailsTheSave) {
  // The superuser writes regardless of permissions, so the test skips rather than expect a
  // failure.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  SettingsFile file(path);
  // Without write permission on the folder no temporary file can be made there.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(file.writeInt("S", "k", 1));
  EXPECT_TRUE(file.hasUnsavedChanges());
  fs::permissions(folder.path(), fs::perms::owner_all);
  EXPECT_TRUE(file.saveNow());
}

TEST_F(SettingsFileTest, NeverOverwritesAFileItCannotRead) {
  // A directory at the settings path stands for a file that cannot be read.
  fs::create_directory(path);  // something that is not a settings file
  SettingsFile file(path);
  EXPECT_EQ(file.readInt("S", "k", 9), 9);
  EXPECT_FALSE(file.writeInt("S", "k", 1));
  EXPECT_NE(file.lastError().find("cannot be read"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(path));
  // The refused value is still read from memory, though the directory stays untouched.
  EXPECT_EQ(file.readInt("S", "k", 9), 1);  // kept in memory meanwhile
}

TEST_F(SettingsFileTest, FolderThatCannotBeMadeReadsEmptyAndFailsToSave) {
  writeBytes(folder.file("plain"), "a file, not a folder");
  // A plain file where a folder should be: the folder cannot be made, so the save fails when it
  // makes its temporary file.
  SettingsFile file(folder.file("plain/Setting.ini"));
  EXPECT_EQ(file.readInt("S", "k", 9), 9);
  EXPECT_FALSE(file.writeInt("S", "k", 1));
  EXPECT_TRUE(file.hasUnsavedChanges());
  EXPECT_NE(file.lastError().find("temporary file"), std::string::npos) << file.lastError();
  EXPECT_EQ(file.readInt("S", "k", 9), 1);
}

// What is not text is never rewritten as replacement characters: it reads
// as empty and stays as it is.
TEST_F(SettingsFileTest, AFileThatIsNotTextIsNeverOverwritten) {
  std::mt19937 rng(7);
  std::string garbage(5 << 20, '\0');
  for (char& c : garbage) c = static_cast<char>(rng() & 0xFF);
  // Valid text up to a NUL byte, then more text, also given below with a byte order mark in front.
  const std::string withNul = std::string("[SETTING]\r\nRow=4\r\n") + '\0' + "Col=5\r\n";
  for (const std::string& bytes : {garbage, withNul, kBom + withNul}) {
    writeBytes(path, bytes);
    SettingsFile file(path);
    // Content that is not text reads as empty, so the default comes back.
    EXPECT_EQ(file.readInt("SETTING", "Row", 3), 3);
    EXPECT_FALSE(file.writeInt("SETTING", "Row", 6));
    EXPECT_NE(file.lastError().find("not a text file"), std::string::npos) << file.lastError();
    // Compared with == instead of EXPECT_EQ so a mismatch does not print megabytes of bytes.
    EXPECT_TRUE(readBytes(path) == bytes);
  }
}

// A FIFO (or any other file that is not a regular one) is refused without
// opening it for a read that would wait for a writer.
TEST_F(SettingsFileTest, AFifoIsRefusedWithoutBlocking) {
  // Reading a FIFO with no writer would wait forever, so reaching the checks at all shows it was
  // refused without a read.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  SettingsFile file(path);
  EXPECT_EQ(file.readInt("SETTING", "Row", 3), 3);
  EXPECT_FALSE(file.writeInt("SETTING", "Row", 4));
  EXPECT_NE(file.lastError().find("not a regular file"), std::string::npos) << file.lastError();
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The FIFO is still there, not replaced by a regular file.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// ---- The file itself -----------------------------------------------------

// The file holds the site logins' hashes: others may not read it. One that
// they could is tightened at start; a save keeps the owner's own bits.
TEST_F(SettingsFileTest, SaveKeepsPermissionsAndFollowsALink) {
  const std::string target = folder.file("real.ini");
  writeBytes(target, "[S]\nk=1\n");
  // Group and others may read the target at first.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec |
                              fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink(target, path);
  SettingsFile file(path);
  // Opening tightened it to the owner's bits only, keeping the owner's execute bit.
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_all);
  ASSERT_TRUE(file.writeInt("S", "k", 2));
  EXPECT_TRUE(fs::is_symlink(path));
  // The save wrote through the link into the target and kept its LF endings; the link itself is
  // still a link.
  EXPECT_EQ(readBytes(target), kBom + "[S]\nk=2\n");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_all);
}

TEST_F(SettingsFileTest, ANewFileIsTheOwnersOnly) {
  SettingsFile file(path);
  ASSERT_TRUE(file.writeInt("S", "k", 2));
  // A file this class creates may be read and written by its owner only.
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// No value may break the file: a NUL would make every reader find no text
// (and fall back to defaults), a line break would add a line. Refused, and
// said so; the file reads on.
TEST_F(SettingsFileTest, AValueWithNulOrALineBreakIsRefused) {
  SettingsFile file(path);
  ASSERT_TRUE(file.writeString("Plan", "Name1", "kept"));
  for (const std::string& bad : {std::string("x\0y", 3), std::string("x\ny"), std::string("x\ry")}) {
    EXPECT_FALSE(file.writeString("Plan", "Name2", bad));
  }
  SettingsFile again(path);
  // The refused values left the file readable for a new SettingsFile.
  EXPECT_EQ(again.unreadableReason(), "");
  EXPECT_EQ(again.readString("Plan", "Name1", ""), "kept");
  EXPECT_FALSE(again.hasKey("Plan", "Name2"));
}

TEST_F(SettingsFileTest, RemovesTemporaryFilesOfDeadWritersOnly) {
  // A child that exits at once, reaped, gives a process ID that no longer runs.
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  // Temporary names hold the settings file's name, a process ID and a counter, ending in .tmp.
  const std::string deadTemp = folder.file(".Setting.ini." + std::to_string(dead) + ".0.tmp");
  const std::string liveTemp = folder.file(".Setting.ini." + std::to_string(getpid()) + ".999.tmp");
  const std::string otherFile = folder.file(".Other.ini." + std::to_string(dead) + ".0.tmp");
  for (const auto& p : {deadTemp, liveTemp, otherFile}) writeBytes(p, "partial");
  SettingsFile file(path);
  ASSERT_TRUE(file.writeInt("S", "k", 1));
  EXPECT_FALSE(fs::exists(deadTemp));
  // A temporary file of a running process, here this one, is kept.
  EXPECT_TRUE(fs::exists(liveTemp));
  // Temporary files of another settings file are left alone.
  EXPECT_TRUE(fs::exists(otherFile));
}

// ---- Where the file lives ------------------------------------------------

class ScopedEnv {
 public:
  // Sets or, when value is null, unsets the variable, keeping any earlier value for the
  // destructor; name must outlive the object, as string literals here do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back the earlier value, or unsets a variable that had none.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(SettingsFileTest, LocatesTheFile) {
  const std::string dir = folder.path().string();
  const std::string missingDir = folder.file("no/such/dir");
  {
    ScopedEnv env("WALLCONTROL_SETTINGS", "/etc/from-env.ini");
    EXPECT_EQ(locateSettingsFile("/explicit.ini", dir), "/explicit.ini");
    // With no explicit path, WALLCONTROL_SETTINGS comes next.
    EXPECT_EQ(locateSettingsFile("", dir), "/etc/from-env.ini");
  }
  ScopedEnv noEnv("WALLCONTROL_SETTINGS", nullptr);
  // Without it, Setting.ini goes in the given folder, which exists here, and a trailing slash is
  // not doubled.
  EXPECT_EQ(locateSettingsFile("", dir), dir + "/Setting.ini");
  EXPECT_EQ(locateSettingsFile("", dir + "/"), dir + "/Setting.ini");
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg");
    // When the given folder is missing, an absolute XDG_CONFIG_HOME decides the place.
    EXPECT_EQ(locateSettingsFile("", missingDir), "/xdg/wallcontrol/Setting.ini");
  }
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "relative/ignored");
    ScopedEnv home("HOME", "/home/op");
    // A relative XDG_CONFIG_HOME is ignored and HOME's .config is used instead.
    EXPECT_EQ(locateSettingsFile("", missingDir), "/home/op/.config/wallcontrol/Setting.ini");
  }
}

}  // namespace
}  // namespace wall
