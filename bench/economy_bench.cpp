// What a padlock costs each frame: it reads its item's unlock key from the preferences store to
// know whether to dim its screen button. The store answers from memory (it writes through to
// SQLite on every change), so the read is a lookup among the keys, not a query of the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/preferences.h"

namespace playtown {
namespace {

// A store on disk with `keys` unlock keys and the wallet's two keys, as a game played for a while
// would hold.
std::unique_ptr<Preferences> storeWithKeys(int keys, std::filesystem::path* folder) {
  *folder = std::filesystem::temp_directory_path() / ("playtown-bench-prefs-" + std::to_string(::getpid()));
  std::filesystem::remove_all(*folder);
  auto store = Preferences::open(*folder / "preferences.sqlite", nullptr);
  if (!store) return nullptr;
  store->setInts({{"StarterCoinGiven", 1}, {"CurrentCoinAmount", 25}});
  for (int i = 0; i < keys; ++i) store->setInt("PlaceLock" + std::to_string(i), i % 2);
  store->setInt("BedroomWardrobeLock", 1);
  return store;
}

// state.range(0): the keys in the store; state.range(1): 1 reads a stored key, 0 an absent one
// (an item never bought).
void BM_PreferencesUnlockKeyRead(benchmark::State& state) {
  std::filesystem::path folder;
  auto store = storeWithKeys(static_cast<int>(state.range(0)), &folder);
  if (!store) return state.SkipWithError("the preferences store did not open");
  const std::string key = state.range(1) ? "BedroomWardrobeLock" : "BedroomBasketLock";
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt(key));
  state.counters["keys"] = static_cast<double>(store->entries().size());
  store.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PreferencesUnlockKeyRead)->Args({10, 1})->Args({10, 0})->Args({1000, 1})->Args({1000, 0});

// For scale: one paid unlock, the balance and the key in one durable transaction.
void BM_PreferencesPayAndUnlockWrite(benchmark::State& state) {
  std::filesystem::path folder;
  auto store = storeWithKeys(10, &folder);
  if (!store) return state.SkipWithError("the preferences store did not open");
  int balance = 0;
  for (auto _ : state) store->setInts({{"CurrentCoinAmount", ++balance}, {"BedroomWardrobeLock", 1}});
  store.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PreferencesPayAndUnlockWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace playtown
