/*
 * Checks that DataFolder stores named files so that a failed or interrupted write leaves either
 * the whole old content or the whole new one. Most tests write kOld, arm a fault in the shared
 * FaultInjectingFileOps, write kNew, then look at the disk directly through ReadRaw and the folder
 * listing. Crashes and locks between processes are tried in forked children, whose exit codes
 * carry the result back. The remaining tests cover refused names, the choice and moving of the
 * root folder, and the exclusive lock.
 */
#include "engine/io/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/io/FaultInjectingFileOps.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;

// The two contents differ in length, so writing the shorter kOld over kNew would expose a leftover
// tail if a write did not replace the whole file.
const std::string kOld = "{\"MoneySoftStr\":\"100\",\"Version\":7}";
const std::string kNew = "{\"MoneySoftStr\":\"250\",\"Version\":8,\"more\":\"longer than before\"}";

// Reads past DataFolder and its injected faults, so a check does not rely on the code under test.
// A file that cannot be opened reads as an empty string.
std::string ReadRaw(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `body` in a child process and returns its exit code (or -1 when it did not exit).
template <typename F>
int InChild(F body) {
  pid_t pid = fork();
  // _exit ends the child without unwinding the stack or running exit handlers, so the child never
  // destroys its copies of the parent's fixture objects or continues into the remaining tests.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The fixture and the folder share one ops object, so a test can arm faults or read call counts
// after the folder has been built.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ops = std::make_shared<FaultInjectingFileOps>();
    folder.emplace(temp.Path(), ops);
  }

  TempFolder temp;
  std::shared_ptr<FaultInjectingFileOps> ops;
  // Optional because it can be built only once temp and ops exist. Declared last, it is destroyed
  // before the temporary folder it points to.
  std::optional<DataFolder> folder;
};

TEST_F(DataFolderTest, WrittenContentReadsBackExactlyIncludingBinaryAndEmpty) {
  // The length is given explicitly because the literal holds a NUL byte at index 1; without it the
  // string would end after "a".
  std::string binary("a\0b\xff\n", 5);
  ASSERT_TRUE(folder->Write("save", binary));
  ReadResult read = folder->Read("save");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.content, binary);

  ASSERT_TRUE(folder->Write("save", ""));
  EXPECT_EQ(folder->Read("save").content, "");
  EXPECT_TRUE(folder->Exists("save"));
}

TEST_F(DataFolderTest, WriteReplacesTheWholeFileAndLeavesOnlyIt) {
  ASSERT_TRUE(folder->Write("save", kNew));
  ASSERT_TRUE(folder->Write("save", kOld));
  EXPECT_EQ(ReadRaw(temp.Path() / "save"), kOld);
  EXPECT_EQ(temp.Entries(), std::set<std::string>{"save"});
}

TEST_F(DataFolderTest, LargeContentSurvivesShortWritesAndAnInterruptedWrite) {
  std::string big(300000, 'x');
  // The pattern repeats every 26 bytes and 4093 is not a multiple of 26, so a lost or repeated
  // full chunk would shift the letters and fail the comparison.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
  ops->SetMaxBytesPerWrite(4093);
  // Three writes go through, then one reports EINTR; the writer has to retry it rather than give
  // up.
  ops->FailAfter(FileOp::Write, 3, EINTR);
  ASSERT_TRUE(folder->Write("save", big));
  EXPECT_EQ(ReadRaw(temp.Path() / "save"), big);
  // 300000 bytes at 4093 per call need at least 74 writes, so a count above 70 proves the size
  // limit was in force.
  EXPECT_GT(ops->Calls(FileOp::Write), 70);
}

struct FailingCall {
  FileOp op;
  int error;
  const char* name;  // what the error message must name
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter when a
// case fails.
void PrintTo(const FailingCall& c, std::ostream* os) {
  *os << FileOpName(c.op) << " failing with " << strerrorname_np(c.error);
}

// WithParamInterface adds only the parameter. TestWithParam would bring a second Test base beside
// the one from DataFolderTest.
class EachFailingCall : public DataFolderTest, public ::testing::WithParamInterface<FailingCall> {};

TEST_P(EachFailingCall, LeavesTheOldFileWholeAndNoTemporaryFile) {
  ASSERT_TRUE(folder->Write("save", kOld));
  const FailingCall& c = GetParam();
  // Armed only after the old file is in place, so the fault hits the second write and not the
  // setup.
  ops->FailOnce(c.op, c.error);

  FileResult result = folder->Write("save", kNew);

  EXPECT_FALSE(result.ok);
  // replaced tells the caller which content is on disk: false here means the old file still
  // stands.
  EXPECT_FALSE(result.replaced);
  EXPECT_EQ(result.errorCode, c.error);
  EXPECT_NE(result.error.find(c.name), std::string::npos) << result.error;
  EXPECT_NE(result.error.find(std::strerror(c.error)), std::string::npos) << result.error;
  EXPECT_EQ(ReadRaw(temp.Path() / "save"), kOld);
  EXPECT_EQ(temp.Entries(), std::set<std::string>{"save"});
  // Proves that the fault was really reached; otherwise a step that was never called could go
  // unnoticed.
  EXPECT_EQ(ops->InjectedFailures(), 1);

  // The folder is not left in a state that blocks the next write.
  ASSERT_TRUE(folder->Write("save", kNew));
  EXPECT_EQ(ReadRaw(temp.Path() / "save"), kNew);
}

INSTANTIATE_TEST_SUITE_P(AtomicWrite, EachFailingCall,
                         ::testing::Values(FailingCall{FileOp::Open, EROFS, "open"},
                                           FailingCall{FileOp::Open, ENOSPC, "open"},
                                           FailingCall{FileOp::Write, ENOSPC, "write"},
                                           FailingCall{FileOp::Write, EIO, "write"},
                                           FailingCall{FileOp::Fsync, EIO, "fsync"},
                                           FailingCall{FileOp::Fsync, ENOSPC, "fsync"},
                                           FailingCall{FileOp::Close, EIO, "close"},
                                           FailingCall{FileOp::Rename, EROFS, "rename"},
                                           FailingCall{FileOp::Rename, EIO, "rename"}),
                         [](const auto& info) {
                           // The suffix must be unique and hold only letters, digits and
                           // underscores, so the operation and the errno name are joined with an
                           // underscore.
                           return std::string(FileOpName(info.param.op)) + "_" +
                                  strerrorname_np(info.param.error);
                         });

TEST_F(DataFolderTest, AWriteFailingHalfwayLeavesTheOldFileWhole) {
  ASSERT_TRUE(folder->Write("save", kOld));
  ops->SetMaxBytesPerWrite(8);
  // Two writes of at most 8 bytes pass, so up to 16 bytes of kNew are already in the temporary
  // file when the disk reports full.
  ops->FailAfter(FileOp::Write, 2, ENOSPC);
  FileResult result = folder->Write("save", kNew);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(ReadRaw(temp.Path() / "save"), kOld);
  EXPECT_EQ(temp.Entries(), std::set<std::string>{"save"});
}

TEST_F(DataFolderTest, AFullDiskKeepsFailingWithoutTouchingTheOldFileUntilItClears) {
  ASSERT_TRUE(folder->Write("save", kOld));
  // Unlike FailOnce, this fault stays until Clear, so each of the three attempts below meets it.
  ops->FailFromNow(FileOp::Write, ENOSPC);
  for (int i = 0; i < 3; ++i) {
    FileResult result = folder->Write("save", kNew);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCode, ENOSPC);
  }
  EXPECT_EQ(ReadRaw(temp.Path() / "save"), kOld);
  ops->Clear();
  EXPECT_TRUE(folder->Write("save", kNew));
  EXPECT_EQ(ReadRaw(temp.Path() / "save"), kNew);
}

TEST_F(DataFolderTest, FolderSyncFailingAfterTheRenameReportsTheNewFileAsInPlace) {
  ASSERT_TRUE(folder->Write("save", kOld));
  // The folder sync comes after the rename, so at this point the new content already has the final
  // name. The write is not ok, since the rename may not survive a power loss, yet replaced is
  // true. A caller must not take a failed result to mean the old content is still there.
  ops->FailOnce(FileOp::FsyncDir, EIO);
  FileResult result = folder->Write("save", kNew);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.replaced);
  EXPECT_NE(result.error.find("fsync of the folder"), std::string::npos) << result.error;
  EXPECT_EQ(ReadRaw(temp.Path() / "save"), kNew);
  EXPECT_EQ(temp.Entries(), std::set<std::string>{"save"});
}

TEST_F(DataFolderTest, ATemporaryFileThatCannotBeRemovedIsReportedAndReusedByTheNextWrite) {
  ASSERT_TRUE(folder->Write("save", kOld));
  ops->FailOnce(FileOp::Fsync, EIO);
  // The failing fsync makes the write clean up its temporary file, and this second fault makes
  // that cleanup fail too.
  ops->FailOnce(FileOp::Unlink, EROFS);
  FileResult result = folder->Write("save", kNew);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("removing the temporary file also failed"), std::string::npos)
      << result.error;
  EXPECT_EQ(ReadRaw(temp.Path() / "save"), kOld);
  // The two entries are the old save and the temporary file that could not be removed.
  EXPECT_EQ(temp.Entries().size(), 2u);

  ASSERT_TRUE(folder->Write("save", kNew));
  EXPECT_EQ(ReadRaw(temp.Path() / "save"), kNew);
  // One entry left shows that the leftover was taken over by the new write rather than joined by
  // another temporary file.
  EXPECT_EQ(temp.Entries(), std::set<std::string>{"save"});
}

// A process killed after the new content is written and synced but before the rename: the old
// file is whole, and the next run reads it and writes over the leftover temporary file.
class DyingAtRename final : public FileOps {
 public:
  int Open(const char* p, int f, mode_t m) override { return FileOps::Posix()->Open(p, f, m); }
  ssize_t Write(int fd, const void* d, size_t n) override {
    return FileOps::Posix()->Write(fd, d, n);
  }
  int Fsync(int fd) override { return FileOps::Posix()->Fsync(fd); }
  int Close(int fd) override { return FileOps::Posix()->Close(fd); }
  // The exit code 42 lets the parent tell a death at this step from a normal return, which gives
  // 0.
  int Rename(const char*, const char*) override { _exit(42); }
  int FsyncDir(const char* p) override { return FileOps::Posix()->FsyncDir(p); }
  int Unlink(const char* p) override { return FileOps::Posix()->Unlink(p); }
  ssize_t Read(int fd, void* d, size_t n) override { return FileOps::Posix()->Read(fd, d, n); }
  int Truncate(int fd, off_t n) override { return FileOps::Posix()->Truncate(fd, n); }
  // Exchange ends the process as well, so putting the new content in place by either call leads to
  // the same death.
  int Exchange(const char*, const char*) override { _exit(42); }
};

TEST_F(DataFolderTest, ACrashBetweenWriteAndRenameLeavesTheOldFileWhole) {
  ASSERT_TRUE(folder->Write("save", kOld));
  int code = InChild([&] {
    DataFolder dying(temp.Path(), std::make_shared<DyingAtRename>());
    dying.Write("save", kNew);
    // Reached only if the write came back without dying; the parent's check for 42 then fails.
    return 0;
  });
  ASSERT_EQ(code, 42);
  EXPECT_EQ(temp.Entries().size(), 2u);  // the leftover temporary file is there

  // A fresh object with the default file operations stands for the next run of the program, which
  // knows nothing of the interrupted write.
  DataFolder restarted(temp.Path());
  ReadResult read = restarted.Read("save");
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.content, kOld);
  ASSERT_TRUE(restarted.Write("save", kNew));
  EXPECT_EQ(restarted.Read("save").content, kNew);
  EXPECT_EQ(temp.Entries(), std::set<std::string>{"save"});
}

TEST_F(DataFolderTest, ReadOfAMissingFileSaysNotFound) {
  ReadResult read = folder->Read("save");
  EXPECT_FALSE(read.ok);
  // Not found is reported apart from other failures, so a caller can tell a first start from a
  // save that exists but cannot be read.
  EXPECT_TRUE(read.notFound);
  EXPECT_EQ(read.errorCode, ENOENT);
  EXPECT_FALSE(folder->Exists("save"));
}

TEST_F(DataFolderTest, AFailedReadGivesNoPartialContent) {
  ASSERT_TRUE(folder->Write("save", kOld));
  ops->FailAfter(FileOp::Read, 1, EIO);  // the first read gets the content, the next fails
  ReadResult read = folder->Read("save");
  EXPECT_FALSE(read.ok);
  EXPECT_FALSE(read.notFound);
  EXPECT_EQ(read.errorCode, EIO);
  // The first read did deliver bytes, but they must be dropped: a truncated save could be taken
  // for a complete one.
  EXPECT_TRUE(read.content.empty());
}

TEST_F(DataFolderTest, DeleteRemovesTheFileAndDeletingAMissingFileSucceeds) {
  ASSERT_TRUE(folder->Write("save", kOld));
  EXPECT_TRUE(folder->Delete("save"));
  EXPECT_FALSE(folder->Exists("save"));
  EXPECT_TRUE(folder->Delete("save"));
  // Armed before the write, yet expected to surface in Delete: a write that succeeds must not use
  // up the Unlink fault.
  ops->FailOnce(FileOp::Unlink, EROFS);
  ASSERT_TRUE(folder->Write("save", kOld));
  FileResult failed = folder->Delete("save");
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.errorCode, EROFS);
}

class RefusedName : public DataFolderTest, public ::testing::WithParamInterface<const char*> {};

// Each public call has to refuse the name by itself. The zero call counts at the end show that the
// refusal came before any open or unlink, not from the file system.
TEST_P(RefusedName, TouchesNothingAndSaysSo) {
  std::string name = GetParam();
  EXPECT_FALSE(DataFolder::IsValidName(name));
  FileResult written = folder->Write(name, "x");
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.errorCode, EINVAL);
  EXPECT_FALSE(folder->Read(name).ok);
  EXPECT_FALSE(folder->Exists(name));
  EXPECT_FALSE(folder->Delete(name).ok);
  EXPECT_TRUE(folder->PathOf(name).empty());
  EXPECT_EQ(ops->Calls(FileOp::Open), 0);
  EXPECT_EQ(ops->Calls(FileOp::Unlink), 0);
}

// Covers the empty name, the dot names, separators of both kinds, absolute paths and names with a
// leading dot.
INSTANTIATE_TEST_SUITE_P(DataFolder, RefusedName,
                         ::testing::Values("", ".", "..", "../save", "a/b", "/etc/passwd",
                                           ".hidden", ".save.tmp", "a\\b"));

TEST(DataFolderRoot, IsCreatedWhenMissingAndPrivate) {
  TempFolder temp;
  std::filesystem::path root = temp.Path() / "deeper" / "merge-epochs";
  DataFolder folder(root);
  ASSERT_TRUE(folder.Write("save", kOld));
  struct stat st {};
  ASSERT_EQ(stat(root.c_str(), &st), 0);
  // The mask keeps only the permission bits, since st_mode also holds the file type. 0700 leaves
  // access to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(ReadRaw(root / "save"), kOld);
}

TEST(DataFolderRoot, SetRootMovesTheFolderAndCountsTheMove) {
  TempFolder a, b;
  DataFolder folder(a.Path());
  ASSERT_TRUE(folder.Write("save", kOld));
  uint64_t before = folder.RootGeneration();
  folder.SetRoot(b.Path());
  // The generation grows by one per move, so code that remembers the earlier value can notice that
  // the root has changed.
  EXPECT_EQ(folder.RootGeneration(), before + 1);
  EXPECT_FALSE(folder.Exists("save"));
  ASSERT_TRUE(folder.Write("save", kNew));
  // Moving the root does not move files: the old folder keeps its save and the new one starts
  // empty.
  EXPECT_EQ(ReadRaw(a.Path() / "save"), kOld);
  EXPECT_EQ(ReadRaw(b.Path() / "save"), kNew);
}

TEST(DataFolderRoot, ARelativeFolderIsFixedAgainstTheWorkingFolderOfTheMoment) {
  TempFolder temp;
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(temp.Path());
  DataFolder folder("player-data");
  // The working folder is put back before the checks, so a path resolved later than the
  // constructor would point to the wrong place and fail here.
  std::filesystem::current_path(before);
  EXPECT_EQ(folder.Root(), temp.Path() / "player-data");
  ASSERT_TRUE(folder.Write("save", kOld));
  EXPECT_EQ(ReadRaw(temp.Path() / "player-data" / "save"), kOld);
}

// Sets an environment variable for one scope and restores it at the end, so tests do not affect
// each other. A null value unsets the variable. The name is kept as a bare pointer and must
// outlive the object, as string literals do.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied, because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set before, which differs from being set to an
    // empty string, so it is unset again.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderRoot, PlatformDefaultFollowsXdgDataHomeOnlyWhenAbsolute) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DataFolder::PlatformDefaultRoot(), "/srv/data/merge-epochs");
  }
  {
    // A relative XDG_DATA_HOME is ignored just like an unset one, and the path under HOME is used.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DataFolder::PlatformDefaultRoot(), "/home/player/.local/share/merge-epochs");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DataFolder::PlatformDefaultRoot(), "/home/player/.local/share/merge-epochs");
  }
}

TEST(DataFolderLock, ASecondHolderInTheSameProcessIsRefused) {
  TempFolder temp;
  DataFolder first(temp.Path());
  DataFolder second(temp.Path());
  EXPECT_EQ(first.TryLockExclusive(), DataFolder::LockResult::Acquired);
  // Asking again while already holding the lock succeeds; only a different DataFolder object is
  // refused.
  EXPECT_EQ(first.TryLockExclusive(), DataFolder::LockResult::Acquired);
  EXPECT_EQ(second.TryLockExclusive(), DataFolder::LockResult::HeldByOther);
  EXPECT_NE(second.LastLockError().find("in use"), std::string::npos);
  first.Unlock();
  EXPECT_EQ(second.TryLockExclusive(), DataFolder::LockResult::Acquired);
}

TEST(DataFolderLock, AnotherProcessIsRefusedWhileHeldAndAdmittedAfterward) {
  TempFolder temp;
  auto tryInChild = [&] {
    // The child reports through its exit code: 0 for acquired, 1 for held by another, 2 for
    // failed. 3 would mean a value outside the enum.
    return InChild([&] {
      DataFolder other(temp.Path());
      switch (other.TryLockExclusive()) {
        case DataFolder::LockResult::Acquired:
          return 0;
        case DataFolder::LockResult::HeldByOther:
          return 1;
        case DataFolder::LockResult::Failed:
          return 2;
      }
      return 3;
    });
  };
  {
    DataFolder holder(temp.Path());
    ASSERT_EQ(holder.TryLockExclusive(), DataFolder::LockResult::Acquired);
    EXPECT_TRUE(holder.HoldsLock());
    EXPECT_EQ(tryInChild(), 1);
  }
  // The holder went out of scope without calling Unlock, so its destructor alone must have
  // released the lock.
  EXPECT_EQ(tryInChild(), 0);
}

TEST(DataFolderLock, MovingTheFolderReleasesTheLockOnTheOldOne) {
  TempFolder a, b;
  DataFolder holder(a.Path());
  ASSERT_EQ(holder.TryLockExclusive(), DataFolder::LockResult::Acquired);
  holder.SetRoot(b.Path());
  EXPECT_FALSE(holder.HoldsLock());
  // Taking the lock on the old folder from another object proves it is really free, not merely
  // forgotten by holder.
  DataFolder other(a.Path());
  EXPECT_EQ(other.TryLockExclusive(), DataFolder::LockResult::Acquired);
}

}  // namespace
}  // namespace engine
