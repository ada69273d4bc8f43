#include "platform/preferences.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/log.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;
using Kind = Preferences::Entry::Kind;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    folder_ = fs::temp_directory_path() /
              ("playtown-preferences-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::unique_ptr<Preferences> openStore() {
    std::string error;
    auto store = Preferences::open(file(), &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }

  fs::path file() const { return folder_ / "preferences.db"; }

  fs::path folder_;
};

void writeSample(Preferences& store) {
  store.setInt("coins", 42);
  store.setInt("lowest", INT_MIN);
  store.setInt("highest", INT_MAX);
  store.setFloat("volume", 0.1f);
  store.setFloat("huge", -std::numeric_limits<float>::max());
  store.setFloat("nothing", std::numeric_limits<float>::quiet_NaN());
  store.setString("name", "Mia");
  store.setString("blank", "");
  store.setString("bytes", std::string("a\0b\xff", 4));
}

void expectSample(const Preferences& store) {
  EXPECT_EQ(store.getInt("coins"), 42);
  EXPECT_EQ(store.getInt("lowest"), INT_MIN);
  EXPECT_EQ(store.getInt("highest"), INT_MAX);
  EXPECT_EQ(store.getFloat("volume"), 0.1f);
  EXPECT_EQ(store.getFloat("huge"), -std::numeric_limits<float>::max());
  EXPECT_TRUE(std::isnan(store.getFloat("nothing")));
  EXPECT_EQ(store.getString("name"), "Mia");
  EXPECT_TRUE(store.hasKey("blank"));
  EXPECT_EQ(store.getString("blank", "fallback"), "");
  EXPECT_EQ(store.getString("bytes"), std::string("a\0b\xff", 4));

  const auto entries = store.entries();
  std::vector<std::string> keys;
  for (const auto& entry : entries) keys.push_back(entry.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"blank", "bytes", "coins", "highest", "huge", "lowest",
                                            "name", "nothing", "volume"}));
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
  for (int restart = 0; restart < 2; ++restart) {
    EXPECT_EQ(store->getString("slot"), "kitchen");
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
      "it's",
      "say \"hi\"",
      "x'); DROP TABLE preferences; --",
      "a;b;c",
      "100%_like",
      "?1",
      "ключ",
      std::string("nul\0inside", 10),
  };
  auto store = openStore();
  ASSERT_NE(store, nullptr);
  for (const auto& text : texts) store->setString(text, text);
  store.reset();

  store = openStore();
  ASSERT_NE(store, nullptr);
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
  store->deleteKey("never-set");
  EXPECT_FALSE(store->hasKey("b"));
  store.reset();

  store = openStore();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->hasKey("b"));
  EXPECT_EQ(store->getInt("c"), 3);
  store->deleteAll();
  EXPECT_TRUE(store->entries().empty());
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
  std::string header("SQLite format 3\0", 16);
  header.append(4080, '\x5a');
  const std::string contents[] = {
      "this is a shopping list, not a database\n",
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
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
        << "no journal or other file created next to it";
  }
}

TEST_F(PreferencesTest, ValuesSurviveACrash) {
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
  EXPECT_EQ(store->getInt("coins"), 3) << "writes work again once the disk has room";
}

}  // namespace
}  // namespace playtown
