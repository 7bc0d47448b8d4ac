// Opening and memory streams on Windows. A named pipe or a device has no waiting
// open to avoid, and descriptors are kept from child processes with _O_NOINHERIT.
// The file is opened in binary mode so that what is read is what fstat counted,
// line ends included, as on other systems.
//
// The C runtime has no stream over memory, so the copy goes into a temporary file
// that the system deletes when the stream is closed.
#include "platform/openfile.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

// A directory cannot be opened at all here. It is answered with the null device,
// which is no regular file either, so that the caller tells the user it exists
// but is no file, as on other systems, instead of taking it for a missing file.
int OpenForReading(const char *path) {
  int fd = _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  struct _stat st;
  if (fd < 0 && _stat(path, &st) == 0 && (st.st_mode & _S_IFDIR))
    fd = _open("NUL", _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  return fd;
}

namespace {

// A new temporary file, open for writing and reading, gone once closed.
HANDLE CreateScratchFile() {
  char dir[MAX_PATH + 1], name[MAX_PATH + 1];
  DWORD n = GetTempPathA(sizeof dir, dir);
  if (n == 0 || n > sizeof dir || !GetTempFileNameA(dir, "mvn", 0, name))
    return INVALID_HANDLE_VALUE;
  HANDLE h = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) DeleteFileA(name);
  return h;
}

} // namespace

FILE *StreamOverBytes(char *data, size_t size) {
  HANDLE h = CreateScratchFile();
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  DWORD wrote = 0;
  bool ok = size <= MAXDWORD && WriteFile(h, data, static_cast<DWORD>(size), &wrote, nullptr) &&
            wrote == size && SetFilePointer(h, 0, nullptr, FILE_BEGIN) == 0;
  int fd = ok ? _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY) : -1;
  if (fd < 0) {
    CloseHandle(h);
    return nullptr;
  }
  FILE *f = _fdopen(fd, "rb");
  if (!f) _close(fd);
  return f;
}
