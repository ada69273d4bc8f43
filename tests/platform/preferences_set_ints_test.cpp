// Several whole numbers written in one transaction: after a crash or a refused write the store
// holds all of them or none.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "platform/log.h"
#include "platform/preferences.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;

// Gives each test a path of its own. The folder is not created here: opening the store does that.
class PreferencesSetIntsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id keeps parallel runs apart, and the counter separates the tests within one
    // run.
    folder_ = fs::temp_directory_path() /
              ("playtown-set-ints-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path file() const { return folder_ / "preferences.sqlite"; }
  std::unique_ptr<Preferences> reopen() {
    std::string error;
    auto store = Preferences::open(file(), &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }

  fs::path folder_;
};

TEST_F(PreferencesSetIntsTest, AllValuesAreReadAtOnceAndSurviveACrash) {
  // The block runs in a child process, and its exit code tells whether both values could be read
  // back. Padlock first holds a string, so the batch also has to change a key's kind.
  EXPECT_EXIT(
      {
        auto store = Preferences::open(file(), nullptr);
        store->setString("Padlock", "was a string");
        store->setInts({{"CurrentCoinAmount", 70}, {"Padlock", 1}});
        const bool readBack = store->getInt("CurrentCoinAmount") == 70 && store->getInt("Padlock") == 1;
        std::_Exit(readBack ? 0 : 1);  // no destructor, no checkpoint
      },
      ::testing::ExitedWithCode(0), "");
  // Opened by the parent after the child has ended, so it sees only what reached the disk.
  auto store = reopen();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("CurrentCoinAmount"), 70);
  EXPECT_EQ(store->getInt("Padlock"), 1) << "an int replaces the string the key held";
}

// The zero file-size limit stands in for a full disk, in a child so that it does not reach the
// test runner.
TEST_F(PreferencesSetIntsTest, ARefusedWriteLeavesNoneOfTheValuesOnDisk) {
  // Ignoring SIGXFSZ turns the write past the limit into an error instead of a fatal signal. Only
  // the soft limit is lowered, so it can be raised again. The child exits with 0 if one error was
  // logged and both new values still read back from memory.
  EXPECT_EXIT(
      {
        auto store = Preferences::open(file(), nullptr);
        store->setInt("CurrentCoinAmount", 100);
        logSink().clear();
        logSink().setEcho(false);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit normal{};
        ::getrlimit(RLIMIT_FSIZE, &normal);
        rlimit full = normal;
        full.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &full);
        store->setInts({{"CurrentCoinAmount", 70}, {"Padlock", 1}});
        ::setrlimit(RLIMIT_FSIZE, &normal);
        const auto& lines = logSink().lines();
        const bool logged = lines.size() == 1 && lines[0].level == LogLevel::Error;
        const bool kept = store->getInt("CurrentCoinAmount") == 70 && store->getInt("Padlock") == 1;
        std::_Exit(logged && kept ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  auto store = reopen();
  ASSERT_NE(store, nullptr);
  // The 70 lived only in the child's memory; the disk keeps the 100 saved before the limit.
  EXPECT_EQ(store->getInt("CurrentCoinAmount"), 100);
  EXPECT_FALSE(store->hasKey("Padlock"));
  store->setInts({{"CurrentCoinAmount", 70}, {"Padlock", 1}});
  // Reads through a second store while the first is still open, so the batch must be committed
  // without waiting for a close.
  EXPECT_EQ(reopen()->getInt("Padlock"), 1) << "the store writes again once the disk has room";
}

}  // namespace
}  // namespace playtown
