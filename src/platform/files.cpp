// Streams over files and embedded data, folders, and the registry of embedded files.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

#include "platform/internal.h"
#include "platform/platform.h"

// At most one of file and data is set, and the read and write helpers choose their path by it. The
// open functions create a Stream on the heap and Close frees it.
struct Stream {
  std::FILE* file = nullptr;        // a file on disk, or
  const uint8_t* data = nullptr;    // an embedded file, read-only
  size_t size = 0;
  // Position in the embedded data only; for a disk file stdio keeps the position.
  size_t pos = 0;
  bool canRead = false;
  bool canWrite = false;
  bool lastWasWrite = false;        // stdio needs a seek between reading and writing
  // Set when ReadByte or ReadInt runs out of bytes and never cleared, so a caller can do a batch
  // of reads and check once. ReadLine and Eof leave it alone.
  bool readFailed = false;
  bool writeFailed = false;
};

namespace {

constexpr char kIncbin[] = "incbin::";
// Leaves out the terminating NUL, which sizeof counts.
constexpr size_t kIncbinLength = sizeof(kIncbin) - 1;

struct Entry {
  const uint8_t* data;
  size_t size;
};

// Built on first use, so a file can be registered even while other static objects are still being
// initialised.
std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> registry;
  return registry;
}

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

// The prefix matches in any letter case; the name after it is looked up exactly as written.
bool HasIncbinPrefix(const std::string& url) {
  if (url.size() < kIncbinLength) return false;
  for (size_t i = 0; i < kIncbinLength; ++i) {
    char c = url[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kIncbin[i]) return false;
  }
  return true;
}

// Switches a read-write stdio stream between reading and writing.
void PrepareFor(Stream* s, bool write) {
  // The C standard wants a positioning call when an update stream changes direction. Seeking by 0
  // satisfies it without moving. One-way streams never change direction and skip it.
  if (s->file && s->canRead && s->canWrite && s->lastWasWrite != write) {
    std::fseek(s->file, 0, SEEK_CUR);
  }
  s->lastWasWrite = write;
}

// Next byte, or -1 at the end.
int NextByte(Stream* s) {
  // A null or write-only stream reads as if at its end, so callers need no check of their own.
  if (!s || !s->canRead) return -1;
  if (s->data) return s->pos < s->size ? s->data[s->pos++] : -1;
  if (!s->file) return -1;
  PrepareFor(s, false);
  const int c = std::fgetc(s->file);
  return c == EOF ? -1 : c;
}

void PutByte(Stream* s, int value) {
  if (!s || !s->canWrite || !s->file) {
    // Writing to an embedded or read-only stream stores nothing but is remembered, so WriteFailed
    // reports it later.
    if (s) s->writeFailed = true;
    return;
  }
  PrepareFor(s, true);
  if (std::fputc(value & 255, s->file) == EOF) s->writeFailed = true;
}

// The flags must agree with the fopen mode: the byte helpers trust canRead and canWrite and never
// look at the mode.
Stream* OpenWithMode(const std::string& path, const char* mode, bool read, bool write) {
  std::FILE* f = std::fopen(platform_internal::NativePath(path).c_str(), mode);
  if (!f) return nullptr;
  auto* s = new Stream;
  s->file = f;
  s->canRead = read;
  s->canWrite = write;
  return s;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FolderWithSlashNative(const std::string& folder) {
  // An empty folder means the current one. This also keeps the string non-empty, which back() on
  // the next line requires.
  std::string dir = platform_internal::NativePath(folder.empty() ? "." : folder);
  if (dir.back() != '/') dir.push_back('/');
  return dir;
}

}  // namespace

namespace platform_internal {

std::string NativePath(const std::string& path) {
  std::string out = path;
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

}  // namespace platform_internal

// --- Embedded files -----------------------------------------------------------------------

void RegisterEmbeddedFile(const std::string& name, const uint8_t* data, size_t size) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  // Only the pointer is stored, so the bytes must outlive the registry and any stream opened on
  // them. Registering a name again replaces the earlier entry.
  Registry()[name] = Entry{data, size};
}

bool FindEmbeddedFile(const std::string& url, const uint8_t*& data, size_t& size) {
  if (!HasIncbinPrefix(url)) return false;
  std::lock_guard<std::mutex> lock(RegistryMutex());
  const auto it = Registry().find(url.substr(kIncbinLength));
  if (it == Registry().end()) return false;
  // The outputs are written only on success. They stay usable after the lock is released because
  // the registry does not own the bytes.
  data = it->second.data;
  size = it->second.size;
  return true;
}

std::vector<std::string> EmbeddedFileNames() {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  std::vector<std::string> names;
  // The map is ordered, so the names come out sorted by byte value.
  for (const auto& [name, entry] : Registry()) names.push_back(name);
  return names;
}

// --- Whole files --------------------------------------------------------------------------

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& why,
                   size_t maxBytes) {
  bytes.clear();
  why.clear();
  if (HasIncbinPrefix(path)) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!FindEmbeddedFile(path, data, size)) {
      why = "no such embedded file";
      return false;
    }
    // The limit is inclusive: a file of exactly maxBytes is accepted. The check comes before the
    // copy, so an oversized file costs no memory.
    if (size > maxBytes) {
      why = "larger than " + std::to_string(maxBytes) + " bytes";
      return false;
    }
    bytes.assign(data, data + size);
    return true;
  }
  // Opened without waiting for a pipe's writer. A device or a pipe may never end and a
  // folder is no file: only regular files are read, and one larger than the caller can
  // use is refused before anything is read.
  const int fd =
      ::open(platform_internal::NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    ::close(fd);
    return false;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    why = "larger than " + std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return false;
  }
  // The size is only a hint for the allocation; the loop below reads until the end, whatever fstat
  // said.
  bytes.reserve(static_cast<size_t>(st.st_size));
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof(buffer));
    // A signal interrupted the read before any data arrived, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      break;
    }
    if (n == 0) break;
    // The file may grow while it is read: never keep more than the limit.
    if (static_cast<size_t>(n) > maxBytes - bytes.size()) {
      why = "larger than " + std::to_string(maxBytes) + " bytes";
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  // A non-empty reason doubles as the error flag for the loop above. What was read so far is
  // dropped, so a failed call never hands back part of a file.
  if (!why.empty()) {
    bytes.clear();
    return false;
  }
  return true;
}

// --- Streams ------------------------------------------------------------------------------

Stream* OpenFileStream(const std::string& path, int read, int write) {
  // Embedded data cannot be written, so asking for write access fails even when the file exists.
  // Without write access the read argument makes no difference: the stream is readable.
  if (HasIncbinPrefix(path)) return write ? nullptr : OpenReadFile(path);
  // An existing file only: "r+b" never creates or truncates.
  if (write) return OpenWithMode(path, "r+b", read != 0, true);
  return OpenWithMode(path, "rb", true, false);
}

Stream* OpenReadFile(const std::string& path) {
  if (HasIncbinPrefix(path)) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!FindEmbeddedFile(path, data, size)) return nullptr;
    auto* s = new Stream;
    s->data = data;
    s->size = size;
    s->canRead = true;
    return s;
  }
  const std::string native = platform_internal::NativePath(path);
  // On Linux fopen can open a folder for reading and only the reads fail, so a folder is turned
  // away here.
  if (IsDirectory(native)) return nullptr;
  return OpenWithMode(path, "rb", true, false);
}

Stream* OpenWriteFile(const std::string& path) {
  if (HasIncbinPrefix(path)) return nullptr;
  // "wb" creates the file or empties an existing one at once, before the first byte is written.
  return OpenWithMode(path, "wb", false, true);
}

void Close(Stream* stream) {
  if (!stream) return;
  if (stream->file) std::fclose(stream->file);
  delete stream;
}

// Returns 0 when no byte is left, which is also a valid byte value; ReadFailed tells the two
// apart.
int ReadByte(Stream* stream) {
  const int c = NextByte(stream);
  if (c < 0) {
    if (stream) stream->readFailed = true;
    return 0;
  }
  return c;
}

// Four bytes, lowest first, on any host: 78 56 34 12 gives 0x12345678. If the data ends early the
// result is 0, and the bytes already taken stay consumed.
int32_t ReadInt(Stream* stream) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    const int c = NextByte(stream);
    if (c < 0) {
      if (stream) stream->readFailed = true;
      return 0;
    }
    value |= static_cast<uint32_t>(c) << (8 * i);
  }
  return static_cast<int32_t>(value);
}

std::string ReadLine(Stream* stream) {
  std::string line;
  for (;;) {
    const int c = NextByte(stream);
    // A line ends at a newline, a NUL or the end of the data. An empty result can therefore be a
    // blank line or the end, and Eof is what distinguishes them.
    if (c < 0 || c == '\n' || c == 0) break;
    // Carriage returns are dropped wherever they stand, so "ab\r\n" and "ab\n" both give "ab".
    if (c != '\r') line.push_back(static_cast<char>(c));
  }
  return line;
}

// True as soon as no byte is left, unlike feof, which turns true only after a read has failed. A
// loop can therefore test it before each read.
bool Eof(Stream* stream) {
  if (!stream || !stream->canRead) return true;
  if (stream->data) return stream->pos >= stream->size;
  // Peeking is a read as far as stdio is concerned, so a stream that was just written needs the
  // switch here too.
  PrepareFor(stream, false);
  const int c = std::fgetc(stream->file);
  if (c == EOF) return true;
  // The peeked byte goes back, so the next read still returns it.
  std::ungetc(c, stream->file);
  return false;
}

bool ReadFailed(Stream* stream) { return !stream || stream->readFailed; }

void WriteByte(Stream* stream, int32_t value) { PutByte(stream, value); }

void WriteInt(Stream* stream, int32_t value) {
  // Shifting the unsigned value gives the same bytes for negative numbers; -2 is written as FE FF
  // FF FF, which ReadInt turns back into -2.
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) PutByte(stream, static_cast<int>((v >> (8 * i)) & 255));
}

void WriteLine(Stream* stream, const std::string& line) {
  for (char c : line) PutByte(stream, static_cast<unsigned char>(c));
  PutByte(stream, '\n');
}

bool WriteFailed(Stream* stream) {
  if (!stream) return true;
  // Stdio buffers its output, so an error may show up in its own flag after the write that caused
  // it; it is merged into the lasting flag here.
  if (stream->file && std::ferror(stream->file)) stream->writeFailed = true;
  return stream->writeFailed;
}

// --- Files and folders --------------------------------------------------------------------

bool FileExists(const std::string& path) {
  if (HasIncbinPrefix(path)) {
    const uint8_t* data;
    size_t size;
    return FindEmbeddedFile(path, data, size);
  }
  struct stat st;
  // stat follows symbolic links, so a link to a regular file counts as existing, while a folder
  // does not.
  return ::stat(platform_internal::NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The bytes go to a temporary file beside the target, which is then renamed over it. The rename
// replaces the target in one step, so a reader sees the old content or the new, not a mix.
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string native = platform_internal::NativePath(path);
  const size_t slash = native.find_last_of('/');
  // The folder is needed later to sync the rename: "saves/a.dat" gives "saves/", "/a.dat" gives
  // "/", and a bare name gives ".".
  const std::string dir = slash == std::string::npos ? "." : native.substr(0, slash + 1);
  std::string temp = native + ".tmp-XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  // mkstemp writes the chosen name over the six X characters, so it needs a writable,
  // NUL-terminated buffer.
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  temp.assign(name.data());
  bool ok = true;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    // write may accept fewer bytes than asked, so each pass goes on from what is done. A result of
    // 0 counts as failure, or the loop could spin forever.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  // mkstemp makes the file private; give it the usual permissions of a new file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  // The data must reach the disk before the rename; otherwise a crash could leave the final name
  // pointing at incomplete content.
  if (ok && ::fsync(fd) != 0) ok = false;
  // Closed even after a failure, to release the descriptor. close can itself report a delayed
  // write error, which must stop the rename.
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), native.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  // The new file is already in place, so failing to open or sync the folder does not turn the
  // result into a failure.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// Removes files that WriteFileAtomic left behind when it was cut short, recognised by their name
// pattern, type and age. An empty names list accepts leftovers of any target.
void RemoveLeftoverTempFiles(const std::string& folder, const std::vector<std::string>& names) {
  static constexpr char kTempMark[] = ".tmp-";
  static constexpr size_t kMarkLength = sizeof(kTempMark) - 1;
  static constexpr size_t kSuffixLength = kMarkLength + 6;   // mkstemp's six characters
  const std::string dir = FolderWithSlashNative(folder);
  const time_t now = ::time(nullptr);
  for (const std::string& file : ListDir(folder)) {
    if (file.size() <= kSuffixLength) continue;
    // For "game.sav.tmp-a1B2c3", 19 characters long, base is 19 - 11 = 8: the mark starts there
    // and the target name "game.sav" comes before it.
    const size_t base = file.size() - kSuffixLength;
    if (file.compare(base, kMarkLength, kTempMark) != 0) continue;
    bool mkstempChars = true;
    for (size_t i = base + kMarkLength; i < file.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(file[i]);
      if (!std::isalnum(c)) mkstempChars = false;
    }
    if (!mkstempChars) continue;
    if (!names.empty() && std::find(names.begin(), names.end(), file.substr(0, base)) == names.end()) continue;
    const std::string path = dir + file;
    struct stat st;
    // lstat does not follow links, so a symbolic link with a matching name is left alone.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A file changed within the last minute may belong to a write still in progress in another
    // process, so it is kept.
    if (now - st.st_mtime < 60) continue;
    ::unlink(path.c_str());
  }
}

bool FolderIsWritable(const std::string& path) {
  const std::string native = platform_internal::NativePath(path);
  // Creating an entry in a folder takes search permission as well as write permission, hence both
  // bits.
  return IsDirectory(native) && ::access(native.c_str(), W_OK | X_OK) == 0;
}

std::string GetCurrentDir() {
  char buffer[PATH_MAX];
  if (!::getcwd(buffer, sizeof(buffer))) return "";
  return buffer;
}

int ChangeCurrentDir(const std::string& path) {
  return ::chdir(platform_internal::NativePath(path).c_str()) == 0 ? 1 : 0;
}

int MakeDirectory(const std::string& path, int recursive) {
  std::string native = platform_internal::NativePath(path);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  if (native.empty()) return 0;
  if (recursive) {
    // Starts at 1 so that the leading slash of an absolute path is not taken as an empty parent.
    // "/a/b/c" creates "/a" and "/a/b" here, and the last part below.
    for (size_t i = 1; i < native.size(); ++i) {
      if (native[i] != '/') continue;
      const std::string part = native.substr(0, i);
      if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return 0;
    }
  }
  if (::mkdir(native.c_str(), 0777) != 0 && errno != EEXIST) return 0;
  // EEXIST is also reported when a regular file has the name, so success is decided by what is
  // really there.
  return IsDirectory(native) ? 1 : 0;
}

std::vector<std::string> ListDir(const std::string& path, int skipDots) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(platform_internal::NativePath(path).c_str());
  // A folder that cannot be opened gives the same empty list as one without entries. Otherwise the
  // names come in whatever order the system returns them, unsorted.
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (skipDots && (name == "." || name == "..")) continue;
    names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

std::string FileNamePart(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  // Either slash separates, so "a/b\c.png" gives "c.png"; a path ending in a slash gives an empty
  // name.
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool FileDialogAvailable() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t begin = 0;
  // Using <= lets an empty last entry, as in "/usr/bin:", be examined too. After the final entry
  // begin becomes size + 1, which ends the loop.
  while (begin <= dirs.size()) {
    size_t end = dirs.find(':', begin);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(begin, end - begin);
    const std::string program = (dir.empty() ? std::string(".") : dir) + "/zenity";
    struct stat st;
    // Folders can pass the X_OK test as well, so the regular-file check is needed too.
    if (::stat(program.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(program.c_str(), X_OK) == 0)
      return true;
    begin = end + 1;
  }
  return false;
}

std::string RequestFile(const std::string& title, const std::string& extensions, int save,
                        const std::string& initialPath) {
  // The dialog is zenity's when it is installed; run directly, never through a shell.
  std::vector<std::string> args = {"zenity", "--file-selection", "--title=" + title};
  // The editor asks its own overwrite question, so the dialog asks none.
  if (save) args.push_back("--save");
  if (!initialPath.empty()) {
    std::string start = platform_internal::NativePath(initialPath);
    if (IsDirectory(start) && start.back() != '/') start.push_back('/');
    args.push_back("--filename=" + start);
  }
  if (!extensions.empty()) {
    // "png,jpg" becomes a filter "*.png *.jpg".
    std::string filter;
    size_t begin = 0;
    while (begin <= extensions.size()) {
      size_t end = extensions.find_first_of(",;", begin);
      if (end == std::string::npos) end = extensions.size();
      const std::string ext = extensions.substr(begin, end - begin);
      // Empty pieces are skipped, so doubled or trailing separators add no pattern.
      if (!ext.empty()) filter += (filter.empty() ? "*." : " *.") + ext;
      begin = end + 1;
    }
    if (!filter.empty()) args.push_back("--file-filter=" + filter);
  }

  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "";
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return "";
  }
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    // The child's input and error output go to /dev/null, so its messages do not appear among the
    // program's own.
    const int devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      ::dup2(devNull, STDIN_FILENO);
      ::dup2(devNull, STDERR_FILENO);
    }
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which must not change between here and the exec.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  std::string out;
  char buffer[4096];
  // The read ends when the last write end closes, which is why the parent gave up its own copy
  // above. Reading before waiting also keeps the child from blocking on a full pipe.
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  // Collects the exit status and keeps the finished child from staying behind as a zombie; an
  // interrupted wait is repeated.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A cancelled dialog and a failed exec, which exits with 127, both end with a non-zero status
  // and give the same empty result.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}
