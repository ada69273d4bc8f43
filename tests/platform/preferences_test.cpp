/*
 * Checks the SQLite-backed preferences store: typed values, restarts, crashes, files that are not
 * databases, and places that cannot be written. Most tests write through one store, close or
 * abandon it, and open the same file again to see what really reached the disk. writeSample and
 * expectSample form a pair that shares one set of nine keys. Tests that need a crash, a size limit
 * or a mount run in a child process and hand back an exit code or a text, since a gtest failure
 * recorded there would not reach the parent.
 */
#include "platform/preferences.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>

#include "platform/log.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;
using Kind = Preferences::Entry::Kind;

class PreferencesTest : public ::testing::Test {
 protected:
  // Unlike a bare path, the folder must exist here, because some tests write files into it before
  // any store is opened.
  void SetUp() override {
    static int counter = 0;
    folder_ = fs::temp_directory_path() /
              ("playtown-preferences-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A failed open is reported with its message, yet null is still returned, so callers assert
  // before using the store.
  std::unique_ptr<Preferences> openStore() {
    std::string error;
    auto store = Preferences::open(file(), &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }

  fs::path file() const { return folder_ / "preferences.db"; }

  fs::path folder_;
};

// Values at the edges of each kind. Changing a key here means changing expectSample and the checks
// in checkReadOnlyStore, which repeat some of the values and the count of nine.
void writeSample(Preferences& store) {
  store.setInt("coins", 42);
  store.setInt("lowest", INT_MIN);
  store.setInt("highest", INT_MAX);
  store.setFloat("volume", 0.1f);
  store.setFloat("huge", -std::numeric_limits<float>::max());
  store.setFloat("nothing", std::numeric_limits<float>::quiet_NaN());
  store.setString("name", "Mia");
  store.setString("blank", "");
  // The explicit length of 4 keeps the embedded nul and the byte after it; a plain literal would
  // end at "a".
  store.setString("bytes", std::string("a\0b\xff", 4));
}

void expectSample(const Preferences& store) {
  EXPECT_EQ(store.getInt("coins"), 42);
  EXPECT_EQ(store.getInt("lowest"), INT_MIN);
  EXPECT_EQ(store.getInt("highest"), INT_MAX);
  // Compared exactly: a float widened to double and narrowed again comes back unchanged.
  EXPECT_EQ(store.getFloat("volume"), 0.1f);
  EXPECT_EQ(store.getFloat("huge"), -std::numeric_limits<float>::max());
  // NaN is not equal to itself, so an equality check would fail even on a correct value.
  EXPECT_TRUE(std::isnan(store.getFloat("nothing")));
  EXPECT_EQ(store.getString("name"), "Mia");
  EXPECT_TRUE(store.hasKey("blank"));
  // The fallback differs from the stored text, which tells a stored empty string from an absent
  // key.
  EXPECT_EQ(store.getString("blank", "fallback"), "");
  EXPECT_EQ(store.getString("bytes"), std::string("a\0b\xff", 4));

  const auto entries = store.entries();
  std::vector<std::string> keys;
  for (const auto& entry : entries) keys.push_back(entry.key);
  // Entries come sorted by key, not in the order of writing; the indexes used below rely on it: 2
  // is "coins", 6 is "name" and 8 is "volume".
  EXPECT_EQ(keys, (std::vector<std::string>{"blank", "bytes", "coins", "highest", "huge", "lowest", "name",
                                            "nothing", "volume"}));
  // Guards the indexing that follows.
  ASSERT_EQ(entries.size(), 9u);
  EXPECT_EQ(entries[2].kind, Kind::Int);
  EXPECT_EQ(entries[2].intValue, 42);
  EXPECT_EQ(entries[8].kind, Kind::Float);
  EXPECT_EQ(entries[8].floatValue, 0.1f);
  EXPECT_EQ(entries[6].kind, Kind::String);
  EXPECT_EQ(entries[6].stringValue, "Mia");
}

TEST_F(PreferencesTest, RoundTripsEachKind) {
  auto memory = Preferences::inMemory();
  ASSERT_NE(memory, nullptr);
  // An in-memory store has no file, and reports that as an empty path.
  EXPECT_TRUE(memory->file().empty());
  writeSample(*memory);
  expectSample(*memory);

  auto onDisk = openStore();
  ASSERT_NE(onDisk, nullptr);
  EXPECT_EQ(onDisk->file(), file());
  writeSample(*onDisk);
  expectSample(*onDisk);
}

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  auto store = openStore();
  ASSERT_NE(store, nullptr);
  writeSample(*store);
  // Closes the first store before the second opens the file, as a real restart would.
  store.reset();

  store = openStore();
  ASSERT_NE(store, nullptr);
  expectSample(*store);
}

TEST_F(PreferencesTest, AbsentKeysReadTheFallback) {
  auto store = Preferences::inMemory();
  EXPECT_FALSE(store->hasKey("coins"));
  EXPECT_EQ(store->getInt("coins"), 0);
  EXPECT_EQ(store->getInt("coins", 5), 5);
  EXPECT_EQ(store->getFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store->getString("name"), "");
  EXPECT_EQ(store->getString("name", "Mia"), "Mia");
  EXPECT_TRUE(store->entries().empty());
}

TEST_F(PreferencesTest, SettingAnotherKindReplacesTheValue) {
  auto store = openStore();
  ASSERT_NE(store, nullptr);
  store->setInt("slot", 3);
  store->setString("slot", "kitchen");
  // The first round checks the live store, the second the same value after reopening, so the
  // replaced int must be gone from memory and from disk.
  for (int restart = 0; restart < 2; ++restart) {
    EXPECT_EQ(store->getString("slot"), "kitchen");
    // Reading with the wrong kind gives the caller's fallback; nothing is converted.
    EXPECT_EQ(store->getInt("slot", -1), -1);
    EXPECT_EQ(store->getFloat("slot", 2.5f), 2.5f);
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(store->entries()[0].kind, Kind::String);
    store.reset();
    store = openStore();
    ASSERT_NE(store, nullptr);
  }
  store->setFloat("slot", 1.25f);
  EXPECT_EQ(store->getFloat("slot"), 1.25f);
  EXPECT_EQ(store->getString("slot", "none"), "none");
}

TEST_F(PreferencesTest, SqlShapedKeysAndValuesAreStoredVerbatim) {
  const std::string texts[] = {
      "it's", "say \"hi\"", "x'); DROP TABLE preferences; --", "a;b;c", "100%_like",
      "?1",   "ключ",       std::string("nul\0inside", 10),
  };
  auto store = openStore();
  ASSERT_NE(store, nullptr);
  // Each text serves as key and value at once, so both paths must pass quotes, placeholders,
  // non-ASCII letters and an embedded nul through unchanged.
  for (const auto& text : texts) store->setString(text, text);
  store.reset();

  store = openStore();
  ASSERT_NE(store, nullptr);
  // Had two keys been cut short or merged, the count would be lower than the number of texts.
  ASSERT_EQ(store->entries().size(), std::size(texts));
  for (const auto& text : texts) EXPECT_EQ(store->getString(text, "missing"), text) << text;
}

TEST_F(PreferencesTest, DeletionsSurviveARestart) {
  auto store = openStore();
  ASSERT_NE(store, nullptr);
  store->setInt("a", 1);
  store->setInt("b", 2);
  store->setInt("c", 3);
  store->deleteKey("b");
  // Deleting a key that does not exist is allowed and leaves the others alone.
  store->deleteKey("never-set");
  EXPECT_FALSE(store->hasKey("b"));
  store.reset();

  store = openStore();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->hasKey("b"));
  EXPECT_EQ(store->getInt("c"), 3);
  store->deleteAll();
  EXPECT_TRUE(store->entries().empty());
  // Reopened once more because an empty entries() could otherwise reflect the memory copy alone.
  store.reset();

  store = openStore();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->entries().empty());
}

TEST_F(PreferencesTest, CreatesAMissingFolder) {
  std::string error;
  auto store = Preferences::open(folder_ / "a" / "b" / "preferences.db", &error);
  ASSERT_NE(store, nullptr) << error;
  store->setInt("coins", 1);
  EXPECT_TRUE(fs::is_regular_file(folder_ / "a" / "b" / "preferences.db"));
}

TEST_F(PreferencesTest, RejectsAFileThatIsNotADatabaseAndLeavesItAlone) {
  // Starts with the genuine 16-byte SQLite signature and is padded to 4096 bytes, so a check of
  // the signature alone would accept it.
  std::string header("SQLite format 3\0", 16);
  header.append(4080, '\x5a');
  const std::string contents[] = {
      "this is a shopping list, not a database\n",
      "short list",  // shorter than a database header, which SQLite would read as empty
      std::string("\x00\x01\x02\x03\xfe\xff garbage", 14) + std::string(5000, '\x9c'),
      header,
  };
  for (const std::string& bytes : contents) {
    { std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes; }
    std::string error;
    EXPECT_EQ(Preferences::open(file(), &error), nullptr);
    EXPECT_NE(error.find(file().string()), std::string::npos) << error;
    EXPECT_NE(error.find("file is not a database"), std::string::npos) << error;

    std::ifstream in(file(), std::ios::binary);
    // The refused file must be byte for byte what was written, since it may be somebody's
    // unrelated document.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
        << "no journal or other file created next to it";
  }
}

TEST_F(PreferencesTest, ValuesSurviveACrash) {
  // The child ends without closing the store, so the parent's open has to recover the values from
  // whatever was left on disk.
  EXPECT_EXIT(
      {
        auto store = Preferences::open(file(), nullptr);
        writeSample(*store);
        std::_Exit(0);  // no destructor, no checkpoint: the process just ends
      },
      ::testing::ExitedWithCode(0), "");
  auto store = openStore();
  ASSERT_NE(store, nullptr);
  expectSample(*store);
}

// In a child process: the zero file-size limit that stands in for a full disk must not reach the
// test runner.
TEST_F(PreferencesTest, AWriteTheDiskRefusesIsLoggedOnceAndKeptForReads) {
  // SIGXFSZ is ignored so that the refused write returns an error rather than killing the child.
  // Echo is off, so the text matched below reaches stderr only through the explicit print. `lines`
  // is a reference, so its final size also shows that the later, successful write logged nothing
  // more.
  EXPECT_EXIT(
      {
        auto store = Preferences::open(file(), nullptr);
        store->setInt("coins", 1);
        logSink().clear();
        logSink().setEcho(false);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit normal{};
        ::getrlimit(RLIMIT_FSIZE, &normal);
        rlimit full = normal;
        full.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &full);
        store->setInt("coins", 2);
        // The death test reports through a file of its own.
        ::setrlimit(RLIMIT_FSIZE, &normal);

        const auto& lines = logSink().lines();
        const bool logged = lines.size() == 1 && lines[0].level == LogLevel::Error &&
                            lines[0].text.find(file().string()) != std::string::npos;
        std::fprintf(stderr, "%zu lines: %s\n", lines.size(), lines.empty() ? "" : lines[0].text.c_str());
        const bool kept = store->getInt("coins") == 2;
        store->setInt("coins", 3);
        std::_Exit(logged && kept && lines.size() == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "could not save preference 'coins'");
  auto store = openStore();
  ASSERT_NE(store, nullptr);
  // The 2 was held in memory only; the 3 was written after the limit was lifted.
  EXPECT_EQ(store->getInt("coins"), 3) << "writes work again once the disk has room";
}

// ---- Where the store cannot be written ----
//
// The test runs as root here, where file modes do not stop a write; a mount does. Each case runs
// in a child process with a mount namespace of its own, on a small tmpfs that vanishes with it.

constexpr char kSkipMark[] = "skip: ";

// Writes the whole text in one call, because the kernel takes an id map as a single write; a short
// write counts as failure.
bool writeMap(const char* file, const std::string& text) {
  const int fd = ::open(file, O_WRONLY);
  const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0) ::close(fd);
  return ok;
}

// Namespaces of the child's own: as root a mount namespace, otherwise a user namespace too.
std::string enterPrivateMounts() {
  // Needs privilege; when it is refused, the branch below gains that privilege inside a new user
  // namespace.
  if (::unshare(CLONE_NEWNS) != 0) {
    // Read before unshare: inside a user namespace without a mapping, the process would no longer
    // see its real ids.
    const std::string uid = std::to_string(::getuid()), gid = std::to_string(::getgid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return "no mount namespace: " + std::string(strerror(errno));
    // Maps id 0 inside to the caller outside: for uid 1000 the line is "0 1000 1", a range of one
    // id. An unprivileged process must deny setgroups before it may write gid_map, so the order
    // matters.
    if (!writeMap("/proc/self/setgroups", "deny") || !writeMap("/proc/self/uid_map", "0 " + uid + " 1") ||
        !writeMap("/proc/self/gid_map", "0 " + gid + " 1"))
      return "no user namespace mapping";
  }
  // A new mount namespace can inherit shared propagation; without this the tmpfs could show up in
  // the system outside.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return "mounts cannot be made private";
  return "";
}

// Runs `body` on a tmpfs of `size` bytes mounted at `folder` in a child process: its answer,
// "" when everything held, or nullopt with *skip set when this system allows no such mount.
std::optional<std::string> onPrivateTmpfs(const fs::path& folder, std::size_t size,
                                          const std::function<std::string()>& body, std::string* skip) {
  // Carries the answer from child to parent; a plain return value cannot cross the fork.
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    // An empty string means success in this protocol, so the mount is tried only if the namespaces
    // were set up.
    std::string answer = enterPrivateMounts();
    if (answer.empty() &&
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(size)).c_str()) != 0)
      answer = "no tmpfs: " + std::string(strerror(errno));
    // The mark tells "this system cannot do it" from a real fault. The body runs only once the
    // tmpfs covers `folder`.
    answer = answer.empty() ? body() : kSkipMark + answer;
    [[maybe_unused]] auto written = ::write(channel[1], answer.data(), answer.size());
    // Leaves without running the fixture's TearDown or the rest of the test run, which belong to
    // the parent.
    std::_Exit(0);
  }
  ::close(channel[1]);
  std::string answer;
  char buffer[512];
  // Reads until end of file, which comes only because the parent closed its own write end first.
  // Draining the pipe before waitpid also keeps a long answer from blocking the child.
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed before writing leaves an empty answer, which would otherwise pass as success.
  if (!WIFEXITED(status)) return "the child process died with signal " + std::to_string(WTERMSIG(status));
  // True only when the answer begins with the mark. Its array size counts the closing nul, hence
  // the minus one when cutting it off.
  if (answer.rfind(kSkipMark, 0) == 0) {
    *skip = answer.substr(sizeof kSkipMark - 1);
    return std::nullopt;
  }
  return answer;
}

bool remount(const fs::path& folder, bool readOnly) {
  // Linux refuses to make a mount read-only while a file on it is open for writing, so stores
  // there must be closed first.
  return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
}

std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting lets two listings be compared directly.
  std::sort(names.begin(), names.end());
  return names;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += name + " ";
  return out;
}

// What a test in the child checks; the first fault is its answer.
#define CHILD_CHECK(condition, what) \
  if (!(condition)) return std::string(what) + " (" #condition ")"

// The sample values read back from a store that cannot be written, a change kept for the run
// only and said once, and nothing beside the file but what was there.
std::string checkReadOnlyStore(const fs::path& file, const std::vector<std::string>& filesBefore) {
  // Starts from an empty log because the checks below count its lines; the caller may also read
  // the warning from it afterwards.
  logSink().clear();
  logSink().setEcho(false);
  std::string error;
  auto store = Preferences::open(file, &error);
  // CHILD_CHECK returns from the enclosing function, so later lines can rely on a non-null store.
  // It works only in functions that return a string.
  CHILD_CHECK(store, "refused: " + error);
  CHILD_CHECK(store->readOnly(), "not marked read-only");
  CHILD_CHECK(store->getInt("coins") == 42 && store->getInt("lowest") == INT_MIN, "ints lost");
  CHILD_CHECK(store->getFloat("volume") == 0.1f && store->getString("name") == "Mia", "values lost");
  CHILD_CHECK(store->entries().size() == 9, "entries lost");
  // A reference, not a copy: the check for two lines further down sees the error added in between.
  const auto& lines = logSink().lines();
  CHILD_CHECK(lines.size() == 1 && lines[0].level == LogLevel::Warning, "no single warning");
  CHILD_CHECK(lines[0].text.find(file.string()) != std::string::npos,
              "warning without the file: " + lines[0].text);
  CHILD_CHECK(lines[0].text.find("changes in this run cannot be saved") != std::string::npos,
              "warning does not say changes are not saved: " + lines[0].text);
  store->setInt("coins", 7);
  store->setString("name", "Ola");
  CHILD_CHECK(store->getInt("coins") == 7 && store->getString("name") == "Ola",
              "changes not kept for the run");
  // Two refused writes, one error: with the opening warning that makes two lines, not three.
  CHILD_CHECK(lines.size() == 2 && lines[1].level == LogLevel::Error, "refused writes not said once");
  // Closed before the folder is listed, so files left or removed by closing count too.
  store.reset();
  CHILD_CHECK(filesIn(file.parent_path()) == filesBefore,
              "files beside it changed: " + joined(filesIn(file.parent_path())));
  return "";
}

TEST_F(PreferencesTest, AStoreInAReadOnlyFolderIsReadAndSaysChangesCannotBeSaved) {
  std::string skip;
  // The body runs in the child on a 1 MiB tmpfs mounted over folder_, which starts out empty.
  auto answer = onPrivateTmpfs(
      folder_, 1 << 20,
      [&]() -> std::string {
        // Closed cleanly: everything is in the file. After a crash: the log and index beside it.
        const fs::path clean = folder_ / "clean" / "preferences.db";
        const fs::path crashed = folder_ / "crashed" / "preferences.db";
        {
          // The copies are taken while this store is open, so they include the write-ahead log and
          // its index, as after a crash. Leaving the block then closes the store, which folds the
          // log into the main file and gives the clean case.
          auto store = Preferences::open(clean, nullptr);
          writeSample(*store);
          fs::create_directories(crashed.parent_path());
          for (const char* suffix : {"", "-wal", "-shm"})
            fs::copy_file(clean.string() + suffix, crashed.string() + suffix);
        }
        // The database, its -wal and its -shm; with fewer, the crashed case would test nothing
        // new.
        CHILD_CHECK(filesIn(crashed.parent_path()).size() == 3, "no crash left behind");
        CHILD_CHECK(remount(folder_, true), "cannot remount read-only");
        // Proves that the mount really stops writes, even for root, before the store is judged by
        // it.
        CHILD_CHECK(!std::ofstream(folder_ / "probe"), "the folder is still writable");
        for (const fs::path& file : {clean, crashed}) {
          const std::string fault = checkReadOnlyStore(file, filesIn(file.parent_path()));
          CHILD_CHECK(fault.empty(), file.parent_path().filename().string() + ": " + fault);
        }
        CHILD_CHECK(remount(folder_, false), "cannot remount writable");
        // Still 42 and not the 7 set during the read-only run, so that change never reached the
        // file.
        auto store = Preferences::open(clean, nullptr);
        CHILD_CHECK(store && !store->readOnly() && store->getInt("coins") == 42, "the file changed");
        return "";
      },
      &skip);
  // No answer means the system denied the mount, which says nothing about the store, so the test
  // is skipped.
  if (!answer) GTEST_SKIP() << "cannot make a read-only folder here: " << skip;
  EXPECT_EQ(*answer, "");
}

TEST_F(PreferencesTest, AStoreOnAFullDiskIsReadAndWritableAgainOnceThereIsRoom) {
  std::string skip;
  auto answer = onPrivateTmpfs(
      folder_, 256 << 10,
      [&]() -> std::string {
        { writeSample(*Preferences::open(file(), nullptr)); }
        { std::ofstream(folder_ / "other.db") << "a shopping list"; }
        {
          std::ofstream filler(folder_ / "filler", std::ios::binary);
          const std::string block(4096, 'x');
          // Flushing after each 4096-byte block makes the full disk show up at once instead of
          // staying hidden in the stream's buffer.
          while (filler.write(block.data(), block.size()) && filler.flush()) {
          }
        }
        // A full disk must behave like a read-only folder: readable, one warning, changes kept for
        // the run.
        const std::string fault = checkReadOnlyStore(file(), filesIn(folder_));
        CHILD_CHECK(fault.empty(), fault);
        // Reads the log that checkReadOnlyStore left behind, whose first line is the opening
        // warning.
        CHILD_CHECK(logSink().lines()[0].text.find("No space left on device") != std::string::npos,
                    "the warning does not name the full disk: " + logSink().lines()[0].text);

        // A file that is not a store is refused on a full disk too, and nothing is left beside it.
        std::string error;
        // Listed after the sample checks, so a difference can only come from the refused open.
        const auto before = filesIn(folder_);
        CHILD_CHECK(!Preferences::open(folder_ / "other.db", &error), "a shopping list opened");
        CHILD_CHECK(error.find("not a valid preferences database") != std::string::npos, error);
        CHILD_CHECK(filesIn(folder_) == before, "files left beside it: " + joined(filesIn(folder_)));

        // Frees the space; a new open must then find the store writable, with no trace of the
        // values set while the disk was full.
        fs::remove(folder_ / "filler");
        auto store = Preferences::open(file(), &error);
        CHILD_CHECK(store && !store->readOnly(), "not writable again: " + error);
        CHILD_CHECK(store->getInt("coins") == 42, "the file changed");
        return "";
      },
      &skip);
  if (!answer) GTEST_SKIP() << "cannot make a small filesystem here: " << skip;
  EXPECT_EQ(*answer, "");
}

TEST_F(PreferencesTest, AFolderOrATruncatedFileIsRefusedInOneClearLine) {
  // Puts a directory at the path where the file belongs.
  fs::create_directories(file());
  std::string error;
  EXPECT_EQ(Preferences::open(file(), &error), nullptr);
  EXPECT_EQ(error, file().string() + ": a folder, not a preferences file");
  fs::remove(file());

  {
    auto store = openStore();
    // At least 30000 bytes of values, so both cuts below remove real content. The block closes the
    // store before its size is taken.
    for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(100, 'v'));
  }
  const auto size = fs::file_size(file());
  // The second cut shortens the file already cut by the first, so the larger size must come first:
  // a 40960-byte file would shrink to 20480 and then to 4196.
  for (const auto kept : {size / 2, std::uintmax_t{4096 + 100}}) {
    SCOPED_TRACE(kept);
    fs::resize_file(file(), kept);
    EXPECT_EQ(Preferences::open(file(), &error), nullptr);
    EXPECT_NE(error.find("not a valid preferences database"), std::string::npos) << error;
    EXPECT_EQ(error.find_first_of("\r\n"), std::string::npos) << error;
    // A refusal must neither repair nor shorten the damaged file, and the next check allows no
    // side files either.
    EXPECT_EQ(fs::file_size(file()), kept);
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"preferences.db"});
  }
}

}  // namespace
}  // namespace playtown
