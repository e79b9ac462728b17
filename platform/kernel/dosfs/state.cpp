#include "kernel/dosfs/state.h"

#include "kernel/dosfs/codepage.h"

namespace platform::dosfs {

bool fail(int error) {
    dosState().lastError = error;
    return false;
}

int failed(int error) {
    fail(error);
    return -1;
}

void succeed() {
    dosState().lastError = 0;
}

int driveIndex(char letter) {
    if (letter == 0)
        return dosState().currentDrive;
    char upper = toUpperAnsi(letter);
    if (upper < 'A' || upper > 'Z')
        return -1;
    return upper - 'A';
}

const Drive* driveAt(int index) {
    if (index < 0 || index >= 26 || !dosState().drives[static_cast<std::size_t>(index)])
        return nullptr;
    return &*dosState().drives[static_cast<std::size_t>(index)];
}

void injectFault(HostCall call, int hostError, int times) {
    dosState().faults[call] = {hostError, times};
}

void clearFaults() {
    dosState().faults.clear();
    dosState().injectedFree = {};
}

void injectFreeSpace(char drive, std::uint64_t freeBytes) {
    const int index = driveIndex(drive);
    if (index >= 0)
        dosState().injectedFree[static_cast<std::size_t>(index)] = freeBytes;
}

OpenFile* fileOf(int handle) {
    auto& files = dosState().files;
    const int index = handle - firstHandle;
    if (index < 0 || index >= static_cast<int>(files.size()) ||
        !files[static_cast<std::size_t>(index)])
        return nullptr;
    return &*files[static_cast<std::size_t>(index)];
}

bool isOpenHere(std::uint64_t device, std::uint64_t inode) {
    for (const auto& file : dosState().files)
        if (file && file->kind == Device::None && file->device == device && file->inode == inode)
            return true;
    return false;
}

int takeFault(HostCall call) {
    auto& faults = dosState().faults;
    auto it = faults.find(call);
    if (it == faults.end())
        return 0;
    int error = it->second.first;
    if (--it->second.second <= 0)
        faults.erase(it);
    return error;
}

} // namespace platform::dosfs
