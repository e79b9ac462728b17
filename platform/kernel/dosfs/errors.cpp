#include "kernel/dosfs/errors.h"

#include "kernel/dosfs/state.h"
#include "win/dos.h"

#include <cerrno>

namespace platform::dosfs {

int dosErrorOf(int hostError, HostOp op) {
    switch (hostError) {
    case ENOENT:
        switch (op) {
        case HostOp::Space:
            return dos::DriveNotReady; // the drive's folder is gone
        case HostOp::Lookup:
        case HostOp::Open:
        case HostOp::Remove:
        case HostOp::Rename:
        case HostOp::Attributes:
            return dos::FileNotFound;
        default:
            return dos::PathNotFound;
        }
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return dos::PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTEMPTY:
        return dos::AccessDenied;
    case EROFS:
        return dos::WriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return dos::DiskFull;
    case EEXIST:
        return dos::FileExists;
    case EBUSY:
    case ETXTBSY:
        return dos::SharingViolation;
    case EMFILE:
    case ENFILE:
        return dos::TooManyOpenFiles;
    case EBADF:
        return dos::InvalidHandle;
    case EXDEV:
        // Another file system for a rename; elsewhere a path the kernel kept from leaving
        // the drive.
        return op == HostOp::Rename ? dos::NotSameDevice : dos::AccessDenied;
    case ENOMEM:
        return dos::NotEnoughMemory;
    case EINVAL:
        if (op == HostOp::Rename)
            return dos::AccessDenied; // a folder moved into itself
        if (op == HostOp::Seek)
            return dos::SeekError;
        return dos::InvalidParameter;
    case EMLINK:
        return op == HostOp::MakeFolder ? dos::CannotMake : dos::AccessDenied;
    case EIO:
        if (op == HostOp::Read)
            return dos::ReadFault;
        if (op == HostOp::Write)
            return dos::WriteFault;
        return dos::GeneralFailure;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
        return dos::DriveNotReady;
    default:
        return op == HostOp::MakeFolder ? dos::CannotMake : dos::GeneralFailure;
    }
}

} // namespace platform::dosfs

namespace dos {

int lastError() {
    return platform::dosfs::dosState().lastError;
}

const char* errorText(int error) {
    switch (error) {
    case NoError:
        return "No error";
    case 1:
        return "Invalid function";
    case FileNotFound:
        return "File not found";
    case PathNotFound:
        return "Path not found";
    case TooManyOpenFiles:
        return "Too many open files";
    case AccessDenied:
        return "Access denied";
    case InvalidHandle:
        return "Invalid handle";
    case NotEnoughMemory:
        return "Not enough memory";
    case InvalidDrive:
        return "Invalid drive";
    case CurrentFolder:
        return "Cannot remove the current folder";
    case NotSameDevice:
        return "Not the same drive";
    case NoMoreFiles:
        return "No more files";
    case WriteProtected:
        return "Disk write-protected";
    case DriveNotReady:
        return "Drive not ready";
    case SeekError:
        return "Seek error";
    case WriteFault:
        return "Write fault";
    case ReadFault:
        return "Read fault";
    case GeneralFailure:
        return "General failure";
    case SharingViolation:
        return "Sharing violation";
    case DiskFull:
        return "Disk full";
    case NotSupported:
        return "Not supported";
    case FileExists:
        return "File exists";
    case CannotMake:
        return "Cannot make folder";
    case InvalidParameter:
        return "Invalid parameter";
    case InvalidName:
        return "Invalid name";
    default:
        return "Unknown error";
    }
}

} // namespace dos
