#include "platform/preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/log.h"
#include "platform/printable.h"

namespace playtown {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM preferences";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM preferences";

const char* kindName(Preferences::Entry::Kind kind) {
  switch (kind) {
    case Preferences::Entry::Kind::Int:
      return "int";
    case Preferences::Entry::Kind::Float:
      return "float";
    case Preferences::Entry::Kind::String:
      return "string";
  }
  return "";
}

bool kindFromName(std::string_view name, Preferences::Entry::Kind* kind) {
  for (auto candidate :
       {Preferences::Entry::Kind::Int, Preferences::Entry::Kind::Float, Preferences::Entry::Kind::String}) {
    if (name == kindName(candidate)) {
      *kind = candidate;
      return true;
    }
  }
  return false;
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// SQLite's text, with what the system said when there was a system call behind it ("disk I/O
// error" alone does not tell a full disk from a read-only one), on one line.
std::string errorOf(sqlite3* db) {
  if (!db) return "out of memory";
  std::string text = sqlite3_errmsg(db);
  if (const int code = sqlite3_system_errno(db); code != 0)
    text += " (" + std::generic_category().message(code) + ")";
  return text;
}

std::string oneLine(std::string text) {
  for (std::size_t at; (at = text.find_first_of("\r\n")) != std::string::npos;)
    text.replace(at, text.find_first_not_of("\r\n", at) - at, "; ");
  return text;
}

std::filesystem::path beside(const std::filesystem::path& file, const char* suffix) {
  auto path = file;
  path += suffix;
  return path;
}

// The files SQLite keeps next to a WAL database while it is open.
struct SideFiles {
  bool wal = false;
  bool shm = false;
};

SideFiles sideFilesOf(const std::filesystem::path& file) {
  std::error_code ec;
  return {std::filesystem::exists(beside(file, "-wal"), ec),
          std::filesystem::exists(beside(file, "-shm"), ec)};
}

// Removes what a refused or read-only open left beside the file and was not there before: the
// shared-memory index is rebuilt from the files, and an empty log holds nothing.
void removeStrayFiles(const std::filesystem::path& file, SideFiles before) {
  std::error_code ec;
  const SideFiles now = sideFilesOf(file);
  if (now.shm && !before.shm) std::filesystem::remove(beside(file, "-shm"), ec);
  if (now.wal && !before.wal && std::filesystem::file_size(beside(file, "-wal"), ec) == 0)
    std::filesystem::remove(beside(file, "-wal"), ec);
}

// Opens `file` for reading only. Without a log beside it the whole store is in the file, which
// is then read as immutable: no lock, no log and no shared-memory file, so it reads in a
// read-only folder and on a full disk alike. With a log, SQLite must read that too.
int openForReading(const std::filesystem::path& file, bool walBeside, sqlite3** db) {
  if (walBeside) return sqlite3_open_v2(file.c_str(), db, SQLITE_OPEN_READONLY, nullptr);
  std::string uri = "file:";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  uri += "?immutable=1";
  return sqlite3_open_v2(uri.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

// A failure that says something about the file rather than about where it lies.
bool isContentError(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
         primary == SQLITE_SCHEMA;
}

bool firstColumnOfEachRow(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
  return sqlite3_exec(
             db, sql,
             [](void* out, int, char** values, char**) {
               static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] ? values[0] : "");
               return 0;
             },
             rows, nullptr) == SQLITE_OK;
}

// Looks at an existing file through a read-only connection, so that a file which is not our
// database (a damaged one, or something else that happens to have the name) is never written.
// `unreadable` tells a file that could not be read where it lies from one that is not a store.
bool checkExisting(const std::filesystem::path& file, bool walBeside, std::string* why, bool* unreadable) {
  sqlite3* db = nullptr;
  const int opened = openForReading(file, walBeside, &db);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(db, &sqlite3_close);
  std::vector<std::string> verdict;
  std::vector<std::string> tables;
  *unreadable = false;
  if (opened != SQLITE_OK || !firstColumnOfEachRow(db, "PRAGMA quick_check", &verdict) ||
      !firstColumnOfEachRow(db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view')", &tables)) {
    *why = oneLine(errorOf(db));
    *unreadable = !db || !isContentError(sqlite3_extended_errcode(db));
    return false;
  }
  if (verdict.empty() || verdict.front() != "ok") {
    *why = oneLine("database is damaged (" + (verdict.empty() ? std::string() : verdict.front()) + ")");
    return false;
  }
  // An empty database, as a zero-length file is, is ours to set up. SQLite also reads a file
  // shorter than its header as empty, but such a file is someone else's.
  if (tables.empty()) {
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) == 0 && !ec) return true;
    std::string header(16, '\0');
    std::ifstream(file, std::ios::binary).read(header.data(), header.size());
    if (header == std::string("SQLite format 3\0", 16)) return true;
    *why = "file is not a database";
    return false;
  }
  if (std::find(tables.begin(), tables.end(), "preferences") == tables.end()) {
    *why = "database holds other tables and no preferences";
    return false;
  }
  sqlite3_stmt* probe = nullptr;
  const bool readable = sqlite3_prepare_v2(db, kSelectAll, -1, &probe, nullptr) == SQLITE_OK;
  if (!readable) *why = errorOf(db);
  sqlite3_finalize(probe);
  return readable;
}

}  // namespace

Preferences::Preferences(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

Preferences::~Preferences() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(removeAll_);
  sqlite3_close(db_);
}

std::unique_ptr<Preferences> Preferences::open(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](std::string_view why) {
    if (error) *error = file.string() + ": " + std::string(why);
    return nullptr;
  };
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return fail("could not create its folder: " + ec.message());
  }
  const SideFiles before = sideFilesOf(file);
  const bool existed = std::filesystem::exists(file, ec);
  if (existed && std::filesystem::is_directory(file, ec)) return fail("a folder, not a preferences file");
  std::string why;
  if (existed) {
    bool unreadable = false;
    const bool valid = checkExisting(file, before.wal, &why, &unreadable);
    removeStrayFiles(file, before);
    if (!valid) return fail((unreadable ? "cannot be read: " : "not a valid preferences database: ") + why);
  }
  sqlite3* db = nullptr;
  std::unique_ptr<Preferences> preferences;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    why = errorOf(db);
    sqlite3_close(db);
  } else if (sqlite3_db_readonly(db, "main") == 1) {
    // SQLite falls back to reading a file it may not write.
    why = "the file or its folder is read-only";
    sqlite3_close(db);
  } else {
    preferences.reset(new Preferences(db, file));
    if (preferences->prepare(&why, false) && preferences->load(&why)) return preferences;
    preferences.reset();
  }
  why = oneLine(why);
  removeStrayFiles(file, before);
  if (!existed) return fail("could not create: " + why);

  // A valid store that cannot be written here (a read-only folder, a full disk) is still read, so
  // the player keeps coins and unlocks; this run's changes are kept in memory only.
  db = nullptr;
  std::string readWhy;
  if (openForReading(file, before.wal, &db) != SQLITE_OK) {
    readWhy = errorOf(db);
    sqlite3_close(db);
    return fail("could not open: " + why + "; nor read: " + oneLine(readWhy));
  }
  preferences.reset(new Preferences(db, file));
  preferences->readOnly_ = true;
  const bool read = preferences->prepare(&readWhy, true) && preferences->load(&readWhy);
  if (!read) {
    preferences.reset();
    removeStrayFiles(file, before);
    return fail("could not open: " + why + "; nor read: " + oneLine(readWhy));
  }
  logWarning(file.string() + ": cannot be written here (" + why +
             "); the stored settings are read, but changes in this run cannot be saved");
  return preferences;
}

std::unique_ptr<Preferences> Preferences::inMemory() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    logError("in-memory preferences: " + errorOf(db));
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<Preferences> preferences(new Preferences(db, {}));
  std::string why;
  if (!preferences->prepare(&why, false)) {
    logError("in-memory preferences: " + why);
    return nullptr;
  }
  return preferences;
}

bool Preferences::prepare(std::string* error, bool readOnly) {
  // A second copy of the game on the same folder holds the write lock for one commit only.
  sqlite3_busy_timeout(db_, 2000);
  const bool ok =
      (readOnly || (sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
                    sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) == SQLITE_OK &&
                    sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK)) &&
      sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db_, kDelete, -1, &remove_, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db_, kDeleteAll, -1, &removeAll_, nullptr) == SQLITE_OK;
  if (!ok) *error = errorOf(db_);
  return ok;
}

bool Preferences::load(std::string* error) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr) != SQLITE_OK) {
    *error = errorOf(db_);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    Entry entry;
    entry.key = columnText(select, 0);
    if (!kindFromName(columnText(select, 1), &entry.kind)) {
      logWarning(file_.string() + ": skipped preference '" + printable(entry.key) + "' of unknown kind '" +
                 printable(columnText(select, 1)) + "'");
      continue;
    }
    switch (entry.kind) {
      case Entry::Kind::Int: {
        // Written by us as a 32-bit int; anything else (edited by hand, another build) is skipped
        // rather than read as a wrapped or zeroed number.
        const sqlite3_int64 stored = sqlite3_column_int64(select, 2);
        if (sqlite3_column_type(select, 2) != SQLITE_INTEGER || stored < INT32_MIN || stored > INT32_MAX) {
          logWarning(file_.string() + ": skipped preference '" + printable(entry.key) +
                     "': not a 32-bit whole number");
          continue;
        }
        entry.intValue = static_cast<std::int32_t>(stored);
        break;
      }
      case Entry::Kind::Float:
        // SQLite stores a NaN as NULL.
        entry.floatValue = sqlite3_column_type(select, 2) == SQLITE_NULL
                               ? std::numeric_limits<float>::quiet_NaN()
                               : static_cast<float>(sqlite3_column_double(select, 2));
        break;
      case Entry::Kind::String:
        entry.stringValue = columnText(select, 2);
        break;
    }
    std::string key = entry.key;
    cache_.insert_or_assign(std::move(key), std::move(entry));
  }
  if (rc != SQLITE_DONE) *error = errorOf(db_);
  sqlite3_finalize(select);
  return rc == SQLITE_DONE;
}

const Preferences::Entry* Preferences::find(std::string_view key, Entry::Kind kind) const {
  const auto it = cache_.find(key);
  return it != cache_.end() && it->second.kind == kind ? &it->second : nullptr;
}

int Preferences::getInt(std::string_view key, int fallback) const {
  const Entry* entry = find(key, Entry::Kind::Int);
  return entry ? entry->intValue : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
  const Entry* entry = find(key, Entry::Kind::Float);
  return entry ? entry->floatValue : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
  const Entry* entry = find(key, Entry::Kind::String);
  return entry ? entry->stringValue : std::string(fallback);
}

void Preferences::setInt(std::string_view key, int value) {
  store({std::string(key), Entry::Kind::Int, value, 0, {}});
}

void Preferences::setFloat(std::string_view key, float value) {
  store({std::string(key), Entry::Kind::Float, 0, value, {}});
}

void Preferences::setString(std::string_view key, std::string_view value) {
  store({std::string(key), Entry::Kind::String, 0, 0, std::string(value)});
}

void Preferences::store(const Entry& entry) {
  int rc = sqlite3_bind_text64(upsert_, 1, entry.key.data(), entry.key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(upsert_, 2, kindName(entry.kind), -1, SQLITE_STATIC);
  if (rc == SQLITE_OK) {
    switch (entry.kind) {
      case Entry::Kind::Int:
        rc = sqlite3_bind_int(upsert_, 3, entry.intValue);
        break;
      case Entry::Kind::Float:
        rc = sqlite3_bind_double(upsert_, 3, entry.floatValue);
        break;
      case Entry::Kind::String:
        rc = sqlite3_bind_text64(upsert_, 3, entry.stringValue.data(), entry.stringValue.size(),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
  }
  run(upsert_, rc, "preference '" + printable(entry.key) + "'");
  cache_.insert_or_assign(entry.key, entry);
}

bool Preferences::hasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

void Preferences::deleteKey(std::string_view key) {
  if (const auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
  const int rc = sqlite3_bind_text64(remove_, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  run(remove_, rc, "the deletion of preference '" + printable(key) + "'");
}

void Preferences::deleteAll() {
  cache_.clear();
  run(removeAll_, SQLITE_OK, "the deletion of all preferences");
}

// Each statement runs in autocommit mode, so it is its own transaction, synced before step returns.
void Preferences::run(sqlite3_stmt* statement, int bindResult, std::string_view what) {
  if (readOnly_) {
    if (!readOnlyNoted_)
      logError(file_.string() + ": could not save " + std::string(what) +
               ": changes in this run cannot be saved");
    readOnlyNoted_ = true;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return;
  }
  // A value too large to bind must not be stepped: its column would be saved as NULL.
  const int rc = bindResult == SQLITE_OK ? sqlite3_step(statement) : bindResult;
  if (rc != SQLITE_DONE) {
    const std::string where = file_.empty() ? std::string("in-memory preferences") : file_.string();
    logError(where + ": could not save " + std::string(what) + ": " + errorOf(db_));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

std::vector<Preferences::Entry> Preferences::entries() const {
  std::vector<Entry> result;
  result.reserve(cache_.size());
  for (const auto& [key, entry] : cache_) result.push_back(entry);
  return result;
}

void Preferences::setInts(std::initializer_list<std::pair<std::string_view, int>> values) {
  const std::string where = file_.empty() ? std::string("in-memory preferences") : file_.string();
  if (readOnly_) {
    // Kept for this run like every other change to a store that cannot be written, said once.
    for (const auto& [key, value] : values)
      cache_.insert_or_assign(std::string(key), Entry{std::string(key), Entry::Kind::Int, value, 0, {}});
    if (!readOnlyNoted_)
      logError(where + ": could not save " + std::to_string(values.size()) +
               " preferences together: changes in this run cannot be saved");
    readOnlyNoted_ = true;
    return;
  }
  bool written = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const auto& [key, value] : values) {
    cache_.insert_or_assign(std::string(key), Entry{std::string(key), Entry::Kind::Int, value, 0, {}});
    if (!written) continue;
    int rc = sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(upsert_, 2, kindName(Entry::Kind::Int), -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 3, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    written = rc == SQLITE_DONE;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
  }
  if (written) written = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!written) {
    logError(where + ": could not save " + std::to_string(values.size()) +
             " preferences together: " + errorOf(db_));
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

}  // namespace playtown
