// The DOS view of the host file system: drives mapped to host folders, 8.3 aliases beside
// long names, attribute bytes, DOS date and time words and DOS error numbers.
//
// Every call that fails sets a DOS error number (lastError(), errorText()); no call throws.
// Paths and names are Windows-1252 texts; a path is at most 259 characters and holds no NUL.
#pragma once

#include "win/types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dos {

// The attribute byte of a directory entry.
enum Attribute : BYTE {
    ReadOnly = 0x01,
    Hidden = 0x02,
    System = 0x04,
    VolumeLabel = 0x08,
    Folder = 0x10,
    Archive = 0x20,
};
// A search mask that finds every kind of entry.
constexpr unsigned AllEntries = 0x3F;

// DOS error numbers.
enum Error : int {
    NoError = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidHandle = 6,
    NotEnoughMemory = 8,
    InvalidDrive = 15,
    CurrentFolder = 16, // the current folder cannot be removed
    NotSameDevice = 17,
    NoMoreFiles = 18,
    WriteProtected = 19,
    DriveNotReady = 21,
    SeekError = 25,
    WriteFault = 29,
    ReadFault = 30,
    GeneralFailure = 31,
    SharingViolation = 32,
    DiskFull = 39,
    NotSupported = 50,
    FileExists = 80,
    CannotMake = 82,
    InvalidParameter = 87,
    InvalidName = 123,
};

// The number of the last failure (0 after a call that succeeded) and a short text.
int lastError();
const char* errorText(int error);

// ---- Drives and the current folder ----

// Bit 0 for A: up to bit 25 for Z:, set for every drive that exists.
DWORD driveMask();
bool driveExists(char letter);
// The current drive as a letter 'A' to 'Z'.
char currentDrive();
// Fails with InvalidDrive for a letter that is not in the drive table.
bool setCurrentDrive(char letter);
// The drive's volume label, empty when it has none.
std::string volumeLabel(char letter);

// The current folder of a drive (0: the current drive) as "C:\DATA\SUB", its root as
// "C:\", each folder by its 8.3 name.
std::optional<std::string> currentFolder(char drive = 0);
// Makes a folder the current folder of the drive the path names (not the current drive).
bool setCurrentFolder(std::string_view path);
// The full DOS path of a path: drive, folders of the current folder for a relative path,
// "." and ".." applied. Nothing on the disk is consulted beyond the current folder.
std::optional<std::string> fullPath(std::string_view path);
// The host path of an entry, or of a new entry whose folder exists; for the few platform
// callers that hand a folder to the host (a terminal started in the current folder).
std::optional<std::string> hostPath(std::string_view path);

// ---- Search ----

struct SearchState;

// One entry found, and where the search stands for findNext().
struct FindData {
    std::string shortName; // 8.3 name in upper case ("." and ".." as such)
    std::string longName;  // the long name; "_" where DOS cannot spell a character
    BYTE attributes = 0;
    WORD date = 0; // (year - 1980) x 512 + month x 32 + day
    WORD time = 0; // hours x 2048 + minutes x 32 + seconds / 2
    std::uint64_t size = 0;
    bool link = false; // a symbolic link on the host (attributes are its target's)
    std::shared_ptr<SearchState> search;
};

// Searches a folder for a pattern ("C:\DATA\*.*", "*.IDX", a name) with DOS's rules:
// "?" and "*" match 8.3 names; a name without wildcards also matches a long name.
// Entries that are hidden, system or folders are found only when their bits are in the
// mask; VolumeLabel in the mask finds the root's label (a mask of VolumeLabel alone finds
// only the label). Fails with FileNotFound, PathNotFound; findNext with NoMoreFiles.
bool findFirst(std::string_view pattern, unsigned attributeMask, FindData& found);
bool findNext(FindData& found);
void findClose(FindData& found);

// True when a search for the path finds a normal or read-only file (hidden and system
// files and folders are not found).
bool exists(std::string_view path);
// True when DOS takes the path's last part for a device (NUL, PRN, LPT1, CON, AUX, COM1 to
// COM4, with any extension) rather than for a file: a host file of such a name is reached
// by its 8.3 alias only, and no file of such a name can be made.
bool isDevice(std::string_view path);

// ---- Files ----

enum class Access { Read = 0, Write = 1, ReadWrite = 2 };
enum class Origin { Begin = 0, Current = 1, End = 2 };

// Handles are small integers from a table, -1 on failure.
int open(std::string_view path, Access access);
// Creates a file, or truncates an existing one, for reading and writing.
int create(std::string_view path, BYTE attributes = 0);
// As create(), but fails with FileExists when the entry exists.
int createNew(std::string_view path, BYTE attributes = 0);
// Makes a new file that holds `bytes` once the call returns, open for reading and writing: the
// name shows it with all of them or not at all. Fails with FileExists when the entry exists and
// AccessDenied for a device name (nothing opens); a write that fails leaves nothing behind.
int createWhole(std::string_view path, std::span<const char> bytes);
// A file made to take the name `path` once it is complete: open for reading and writing, it
// shows under no name until giveName(), and closed before that it leaves nothing behind.
// Fails with NotSupported where the host cannot keep a file without a name.
int createUnnamed(std::string_view path);
// Gives a file made by createUnnamed() the name it was made for, in the folder that name
// leads to now; fails with FileExists when the name is taken.
bool giveName(int handle);
// Bytes read (0 at the end of the file), or -1.
std::int64_t read(int handle, std::span<char> buffer);
// Bytes written, or -1; a disk that fills up fails with DiskFull, what fitted stays written.
std::int64_t write(int handle, std::span<const char> data);
// The new position from the start of the file, or -1.
std::int64_t seek(int handle, std::int64_t offset, Origin origin);
std::int64_t length(int handle);
// The length a file had when open() opened it, from the host's answer to that open: for a
// caller that would ask length() right away. 0 for a file made by a create call, and a device.
std::int64_t lengthAtOpen(int handle);
bool close(int handle);
// Flushes what was written to the disk itself (DOS "commit file").
bool commit(int handle);
// Writes everything that waits for the disk of a drive (a letter, 0: the current drive) to
// that disk, so that what was made there lasts a power loss.
bool flushDisk(char drive = 0);
// Closes every open file (after a failure, as an error report does).
void closeAll();

// What the device names LPT1 and PRN reach. The printing side installs its port here;
// until it does, opening them fails with AccessDenied. Each call returns false on failure.
struct PrinterPort {
    bool (*open)() = nullptr;
    bool (*write)(const char* bytes, std::size_t count) = nullptr;
    bool (*close)() = nullptr;
};
void setPrinterPort(const PrinterPort& port);

// ---- Entries ----

// Deletes a file; a read-only file or one that is open is refused. A link goes itself,
// whatever it points to (a folder too); its target is never touched.
bool remove(std::string_view path);
// Renames a file or folder, within or across folders of one drive; an existing target
// fails with FileExists, another drive with NotSameDevice.
bool rename(std::string_view from, std::string_view to);
// Puts a file in place of another in one step, so that the target is at every moment either
// the old file or the new one. With a backup name the old file keeps its bytes under it, in
// place of an older backup. The new file takes the old one's read and write rights. A target
// or older backup that DOS would not let go (read-only, a folder) fails with AccessDenied.
bool replace(std::string_view from, std::string_view to, std::string_view backup = {});
// The same for a file made by createUnnamed() and still open: it takes the name `to` only
// when it is complete, so a write cut short leaves nothing under any name.
bool replace(int handle, std::string_view to, std::string_view backup = {});
bool makeFolder(std::string_view path);
// Removes an empty folder; the current folder of a drive fails with CurrentFolder.
bool removeFolder(std::string_view path);

std::optional<BYTE> getAttributes(std::string_view path);
// Read-only follows the owner's write permission (set: no one may write; cleared: the
// owner may); hidden, system and archive have no home on the host and are accepted as they
// are; Folder and VolumeLabel cannot be set.
bool setAttributes(std::string_view path, BYTE attributes);

struct DiskSpace {
    std::uint64_t freeBytes = 0;
    std::uint64_t totalBytes = 0;
    DWORD bytesPerSector = 512;
    DWORD sectorsPerCluster = 0;
    std::uint64_t freeClusters = 0;
    std::uint64_t totalClusters = 0;
};
// Of the host file system that holds the drive's folder (0: the current drive).
std::optional<DiskSpace> diskSpace(char drive = 0);
std::optional<std::uint64_t> diskFree(char drive = 0);

} // namespace dos

// ---- The Windows long-name search ----

constexpr int MAX_PATH = 260;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

#pragma pack(push, 2)
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
// The find-data record, 318 bytes as the 16-bit program lays it out.
struct WIN32_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    char cFileName[MAX_PATH];
    char cAlternateFileName[14];
};
#pragma pack(pop)
static_assert(sizeof(WIN32_FIND_DATA) == 318);
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;

// Finds entries by long name or 8.3 name ("*" and "?" in either); every kind of entry but
// the volume label. INVALID_HANDLE_VALUE when nothing is found (dos::lastError() says why).
HANDLE FindFirstFile(LPCSTR fileName, LPWIN32_FIND_DATA findData);
BOOL FindNextFile(HANDLE search, LPWIN32_FIND_DATA findData);
BOOL FindClose(HANDLE search);
