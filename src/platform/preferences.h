#pragma once
// The preferences store: small int, float and string values by key that survive a restart and
// a crash. Reads come from a cache; every write is committed to disk before it returns.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace playtown {

class Preferences {
 public:
  struct Entry {
    enum class Kind { Int, Float, String };
    std::string key;
    Kind kind = Kind::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
  };

  // Opens or creates the store in `file`, creating its folder if missing. A file that is not a
  // preferences database yields nullptr and an error naming the file; such a file is left
  // exactly as it was. A valid store that cannot be written (a read-only folder, a full disk)
  // opens read-only: its values read, writes are kept for this run only, and a warning says so.
  static std::unique_ptr<Preferences> open(const std::filesystem::path& file, std::string* error);
  // A store that lives only as long as the object, for tests and headless runs.
  static std::unique_ptr<Preferences> inMemory();

  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // A key holds one value of one kind. Reading an absent key, or a key of another kind,
  // returns the fallback.
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0) const;
  std::string getString(std::string_view key, std::string_view fallback = "") const;

  // Setting a key replaces whatever it held, of any kind. A write the disk refuses is logged
  // as an error; the value is still kept for reads during this run.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Every entry, sorted by key (byte order), for the state dump.
  std::vector<Entry> entries() const;
  // Empty for an in-memory store.
  const std::filesystem::path& file() const { return file_; }
  // True when changes cannot reach the file in this run.
  bool readOnly() const { return readOnly_; }

 private:
  Preferences(sqlite3* db, std::filesystem::path file);
  bool prepare(std::string* error, bool readOnly);
  bool load(std::string* error);
  void store(const Entry& entry);
  void run(sqlite3_stmt* statement, int bindResult, std::string_view what);
  const Entry* find(std::string_view key, Entry::Kind kind) const;

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  std::map<std::string, Entry, std::less<>> cache_;
  bool readOnly_ = false;
  bool readOnlyNoted_ = false;

 public:
  // Several whole numbers written together: one transaction holds them all, so after a crash
  // the store has every one of them or none (a price paid and what it bought). A write the disk
  // refuses is logged and rolled back; the values are still kept for reads during this run.
  void setInts(std::initializer_list<std::pair<std::string_view, int>> values);
};

}  // namespace playtown
