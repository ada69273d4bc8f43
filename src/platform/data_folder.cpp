#include "platform/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace playtown {

namespace {

void setError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

std::string systemError(std::string_view action, const std::filesystem::path& path) {
  return "could not " + std::string(action) + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A new or renamed directory entry is only durable once the directory itself is synced.
bool syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool ensureFolder(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) setError(error, "could not create " + folder.string() + ": " + ec.message());
  return !ec;
}

// Whether the file open at `fd` is empty or ends in '\n'.
bool endsWithNewline(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size == 0) return true;
  char last = '\n';
  return ::pread(fd, &last, 1, info.st_size - 1) != 1 || last == '\n';
}

// Temporary files of `name` that a save killed before its rename left behind. Removed after the
// next successful replace, so a game killed often in the middle of saving does not fill the
// folder; the name pattern is mkstemp's, and content names never start with '.'.
void removeStaleTemporaries(const std::filesystem::path& folder, std::string_view name) {
  // Appended piece by piece: GCC 12 warns (-Wrestrict) on a literal + string here, wrongly.
  std::string prefix = ".";
  prefix.append(name).append(".");
  constexpr std::size_t kRandomPart = 6;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    if (file.size() == prefix.size() + kRandomPart && file.compare(0, prefix.size(), prefix) == 0)
      std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

bool DataFolder::isValidName(std::string_view name) {
  return !name.empty() && name.front() != '.' &&
         name.find_first_of(std::string_view("/\\:\0", 4)) == name.npos;
}

std::filesystem::path DataFolder::pathOf(std::string_view name) const {
  return isValidName(name) ? root_ / name : std::filesystem::path();
}

bool DataFolder::exists(std::string_view name) const {
  std::error_code ec;
  return isValidName(name) && std::filesystem::is_regular_file(root_ / name, ec);
}

std::optional<std::string> DataFolder::read(std::string_view name, std::string* error) const {
  if (!isValidName(name)) {
    setError(error, "invalid data file name '" + std::string(name) + "'");
    return std::nullopt;
  }
  const std::filesystem::path path = root_ / name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    setError(error, systemError("read", path));
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      setError(error, systemError("read", path));
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

bool DataFolder::replace(std::string_view name, std::string_view bytes, std::string* error) {
  if (!isValidName(name)) {
    setError(error, "invalid data file name '" + std::string(name) + "'");
    return false;
  }
  if (!ensureFolder(root_, error)) return false;
  const std::filesystem::path target = root_ / name;
  // Same folder as the target, so the rename cannot cross file systems and stays atomic.
  std::string leaf = ".";
  leaf.append(name).append(".XXXXXX");
  std::string temporary = (root_ / leaf).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    setError(error, systemError("create a temporary file for", target));
    return false;
  }
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  std::string failure = ok ? std::string() : systemError("write", temporary);
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = systemError("write", temporary);
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    failure = systemError("replace", target);
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    setError(error, std::move(failure));
    return false;
  }
  if (!syncFolder(root_)) {
    setError(error, systemError("sync the folder of", target));
    return false;
  }
  removeStaleTemporaries(root_, name);
  return true;
}

bool DataFolder::appendLine(std::string_view name, std::string_view line, std::string* error) {
  if (!isValidName(name)) {
    setError(error, "invalid data file name '" + std::string(name) + "'");
    return false;
  }
  if (line.find('\n') != line.npos) {
    setError(error, "refused to append a line holding a newline to " + (root_ / name).string());
    return false;
  }
  if (!ensureFolder(root_, error)) return false;
  const std::filesystem::path path = root_ / name;
  bool created = false;
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);  // read: to see how the file ends
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    created = true;
  }
  if (fd < 0) {
    setError(error, systemError("open", path));
    return false;
  }
  // One write call, so a reader never sees the line without its newline. A crash in the middle
  // of an earlier append can have left a line without one: start on a fresh line then, so two
  // records never run together.
  std::string record;
  record.reserve(line.size() + 2);
  if (!created && !endsWithNewline(fd)) record.push_back('\n');
  record.append(line).push_back('\n');
  bool ok = writeAll(fd, record) && ::fsync(fd) == 0;
  if (!ok) setError(error, systemError("append to", path));
  if (::close(fd) != 0 && ok) {
    ok = false;
    setError(error, systemError("append to", path));
  }
  if (ok && created && !syncFolder(root_)) {
    ok = false;
    setError(error, systemError("sync the folder of", path));
  }
  return ok;
}

}  // namespace playtown
