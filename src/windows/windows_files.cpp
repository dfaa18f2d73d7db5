#include "windows/windows_files.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>

#include "pc/cp437.h"
#include "windows/error_map.h"

namespace quorvath::windows {

using console::ErrorCode;
using console::OpenOutcome;
using console::OpenResult;

namespace {

// Readers may look at the file while it is written; a second writer, a deleter or a renamer is
// not kept out either, as no POSIX open keeps them out.
constexpr DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The link itself is opened, never what it points to; its attributes then refuse it.
constexpr DWORD safeFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;

ErrorCode lastError() {
  return errorCodeOf(GetLastError());
}

// The names are the program's own CP437 (in practice ASCII) texts.
std::wstring wideName(std::string_view name) {
  std::wstring wide;
  wide.reserve(name.size());
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    wide.push_back(byte < 0x80 ? static_cast<wchar_t>(byte)
                               : static_cast<wchar_t>(pc::cp437CodePoints[byte]));
  }
  return wide;
}

// Kernel handles carry 32 significant bits, so that 32-bit and 64-bit processes can share them:
// the port's int holds one without loss.
console::FileHandle toPort(HANDLE handle) {
  return static_cast<console::FileHandle>(HandleToLong(handle));
}

HANDLE fromPort(console::FileHandle file) {
  return LongToHandle(file);
}

// A writable disk file of its own: not a directory, link, junction, pipe or device, and not a
// hard link shared with another name. Windows refuses a read-only file to every writer at the
// open; Wine run by root does not, so the attribute is looked at here as well.
bool isWritablePlainFile(HANDLE handle) {
  if (GetFileType(handle) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info) == 0) return false;
  constexpr DWORD refused = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                            FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY;
  return (info.dwFileAttributes & refused) == 0 && info.nNumberOfLinks == 1;
}

// The path the handle resolves to, empty when the system cannot tell.
std::wstring finalPath(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length == 0) return {};
    const bool fitted = length < path.size();
    path.resize(length);
    if (fitted) return path;
  }
}

// Wine ignores FILE_FLAG_OPEN_REPARSE_POINT and follows a Linux symbolic link; the handle then
// resolves to another name, or another folder, than the one opened. On Windows a link is opened
// as itself and refused for its attribute before this is asked. Where the system cannot tell a
// path, nothing is known to be wrong.
bool reachedThroughLink(HANDLE file, const std::wstring& name) {
  const std::size_t cut = name.find_last_of(L"\\/:");
  const std::wstring folder = cut == std::wstring::npos ? L"." : name.substr(0, cut + 1);
  const std::wstring leaf = cut == std::wstring::npos ? name : name.substr(cut + 1);
  const HANDLE directory = CreateFileW(folder.c_str(), 0, sharing, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (directory == INVALID_HANDLE_VALUE) return false;
  std::wstring expected = finalPath(directory);
  CloseHandle(directory);
  const std::wstring reached = finalPath(file);
  if (expected.empty() || reached.empty()) return false;
  if (expected.back() != L'\\') expected.push_back(L'\\');
  expected += leaf;
  return CompareStringOrdinal(reached.c_str(), -1, expected.c_str(), -1, TRUE) != CSTR_EQUAL;
}

}  // namespace

OpenResult WindowsFileSystem::openExisting(std::string_view name) {
  const std::wstring wide = wideName(name);
  const HANDLE handle =
      CreateFileW(wide.c_str(), GENERIC_WRITE, sharing, nullptr, OPEN_EXISTING, safeFlags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD failure = GetLastError();
    if (failure == ERROR_FILE_NOT_FOUND) {
      return OpenResult{OpenOutcome::Missing, -1, ErrorCode::None};
    }
    return OpenResult{OpenOutcome::Failed, -1, errorCodeOf(failure)};
  }
  // Refused before a byte is written or cut.
  if (!isWritablePlainFile(handle) || reachedThroughLink(handle, wide)) {
    CloseHandle(handle);
    return OpenResult{OpenOutcome::Failed, -1, ErrorCode::PathFileAccessError};
  }
  return OpenResult{OpenOutcome::Opened, toPort(handle), ErrorCode::None};
}

ErrorCode WindowsFileSystem::create(std::string_view name) {
  const HANDLE handle = CreateFileW(wideName(name).c_str(), GENERIC_WRITE, sharing, nullptr,
                                    CREATE_NEW, safeFlags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD failure = GetLastError();
    // Someone made it in the meantime: the reopen that follows checks what it is.
    if (failure == ERROR_FILE_EXISTS || failure == ERROR_ALREADY_EXISTS) return ErrorCode::None;
    // No room for one more file where it would go: the directory, not the data, is full.
    if (failure == ERROR_DISK_FULL || failure == ERROR_HANDLE_DISK_FULL ||
        failure == newer_errors::diskQuotaExceeded) {
      return ErrorCode::TooManyFiles;
    }
    return errorCodeOf(failure);
  }
  if (CloseHandle(handle) == 0) return lastError();
  return ErrorCode::None;
}

ErrorCode WindowsFileSystem::truncate(console::FileHandle file) {
  const HANDLE handle = fromPort(file);
  if (SetFilePointerEx(handle, LARGE_INTEGER{}, nullptr, FILE_BEGIN) == 0 ||
      SetEndOfFile(handle) == 0) {
    return lastError();
  }
  return ErrorCode::None;
}

ErrorCode WindowsFileSystem::write(console::FileHandle file, std::span<const char> bytes) {
  const HANDLE handle = fromPort(file);
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30U));
    DWORD written = 0;
    if (WriteFile(handle, bytes.data(), chunk, &written, nullptr) == 0) return lastError();
    // Nothing taken and no error: the disk has no room for more.
    if (written == 0) return ErrorCode::DiskFull;
    bytes = bytes.subspan(written);
  }
  return ErrorCode::None;
}

ErrorCode WindowsFileSystem::close(console::FileHandle file) {
  if (CloseHandle(fromPort(file)) == 0) return lastError();
  return ErrorCode::None;
}

}  // namespace quorvath::windows
