// MCI command strings for wave files: open, play, stop, status, close.
#include "wave.h"

#include "platform/data_files.h"
#include "platform/host.h"
#include "platform/trace.h"
#include "win/dos.h"
#include "win/mmsystem.h"
#include "win/user.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace platform {
namespace {

// Carries out MCI text commands on wave files held in memory. A command is split into words by
// execute, which picks the handler by its verb; open loads and parses a file into a device stored
// under its alias, and later commands find it by that alias. Playing goes through the host, and a
// poll hook, checkPlayback, notices the end and posts the notice to the waiting window. The public
// calls at the end share sendString and differ in how they report a failure.
struct WaveDevice {
    UINT id = 0;
    std::string file;
    Sound sound;
    bool playing = false;
    std::uint32_t position = 0; // ms where the last play started
    HWND notify = nullptr;      // the window told when the play ends
};

// Lives as long as the process. nextId only grows, so a closed device's id is not handed out again
// by the next open. hookInstalled keeps checkPlayback from being added to the hook list twice,
// which would run it twice per poll.
struct MciState {
    std::map<std::string, WaveDevice> devices; // by alias, lower case
    UINT nextId = 1;
    bool hookInstalled = false;
};

MciState& mci() {
    static MciState state;
    return state;
}

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return text;
}

// Words separated by blanks; a word in double quotes may hold blanks.
bool splitWords(std::string_view command, std::vector<std::string>& words) {
    // The command open "C:\MY SOUND.WAV" alias s gives four words, the second without its quotes.
    // A quote counts only at the start of a word, and one without a partner fails the whole
    // command, which execute reports as MCIERR_EXTRA_CHARACTERS.
    std::size_t i = 0;
    while (i < command.size()) {
        if (command[i] == ' ' || command[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (command[i] == '"') {
            std::size_t end = command.find('"', i + 1);
            if (end == std::string_view::npos)
                return false;
            word = command.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < command.size() && command[i] != ' ' && command[i] != '\t')
                word += command[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

void notifyEnd(WaveDevice& device, WPARAM how) {
    if (device.notify)
        PostMessage(device.notify, MM_MCINOTIFY, how, static_cast<LPARAM>(device.id));
    // Cleared after posting, so one play sends at most one notice: a stop after a normal end posts
    // nothing.
    device.notify = nullptr;
}

// Called while the program polls: a play that has reached its end tells its window.
bool checkPlayback() {
    bool posted = false;
    for (auto& [alias, device] : mci().devices) {
        // The flag stays true after the host falls silent until this check sees it, which makes
        // the end of a play count once.
        if (!device.playing || host().soundPlaying())
            continue;
        device.playing = false;
        if (traceOn(TraceChannel::Sound))
            traceWrite(TraceChannel::Sound, "mci: " + alias + " played to its end");
        // Must come before notifyEnd, which clears the window. The result tells runPollHooks
        // whether a message was posted.
        posted = posted || device.notify != nullptr;
        notifyEnd(device, MCI_NOTIFY_SUCCESSFUL);
    }
    return posted;
}

// Asks the host to stop only if this device is playing, so stopping an idle device leaves the
// host's sound alone. A notice still owed goes out as aborted.
void stopDevice(WaveDevice& device) {
    if (device.playing)
        host().stopSound();
    device.playing = false;
    notifyEnd(device, MCI_NOTIFY_ABORTED);
}

// Far more than any sound the program plays; a larger file is not read into memory.
constexpr std::int64_t maxSoundFile = 64 * 1024 * 1024;

enum class SoundFile { Read, Missing, TooLarge };

// A file of the program's drives, read through the DOS view like any other: below its
// drive's root, a plain file only (no pipe that would never end).
SoundFile readDosSoundFile(const std::string& name, std::vector<std::uint8_t>& bytes) {
    const int handle = dos::open(name, dos::Access::Read);
    if (handle < 0)
        return SoundFile::Missing;
    const std::int64_t length = dos::lengthAtOpen(handle);
    // The length is checked before reading, so a file known to be too large is never loaded.
    // Exactly 67108864 bytes still passes.
    SoundFile result = length > maxSoundFile ? SoundFile::TooLarge : SoundFile::Read;
    std::array<char, 16384> chunk{};
    while (result == SoundFile::Read) {
        const std::int64_t got = dos::read(handle, chunk);
        if (got <= 0)
            break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
        // Counts what was really read as well, so the limit holds even if more data arrives than
        // the length promised.
        if (static_cast<std::int64_t>(bytes.size()) > maxSoundFile)
            result = SoundFile::TooLarge;
    }
    dos::close(handle);
    return result;
}

// The current DOS folder first, then the files the program ships.
SoundFile readSoundFile(const std::string& name, std::vector<std::uint8_t>& bytes) {
    const SoundFile own = readDosSoundFile(name, bytes);
    // Only a missing file leads on to the shipped ones. A file that is too large is reported as
    // such and not replaced by a shipped file of the same name.
    if (own != SoundFile::Missing)
        return own;
    bytes.clear();
    std::optional<std::string> shipped = programDataFile(name);
    if (!shipped)
        return SoundFile::Missing;
    std::ifstream in(*shipped, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return SoundFile::Read;
}

// Checks the words first, then the type, the alias and the file, and stores the device last, so a
// failed open leaves the open devices as they were. The reply on success is the new device's id as
// text.
MCIERROR openDevice(const std::vector<std::string>& w, std::string& reply) {
    if (w.size() < 2)
        return MCIERR_MISSING_DEVICE_NAME;
    std::string file = w[1];
    // Without an alias word the file name as written, in lower case, is the alias: open DING.WAV
    // is later played as ding.wav.
    std::string alias = lower(file);
    std::string type;
    for (std::size_t i = 2; i < w.size(); ++i) {
        std::string word = lower(w[i]);
        // A trailing alias or type with no word after it fails this test and ends as an
        // unrecognized keyword.
        if ((word == "alias" || word == "type") && i + 1 < w.size()) {
            (word == "alias" ? alias : type) = lower(w[++i]);
        } else if (word == "wait" || word == "notify" || word == "shareable") {
        } else {
            return MCIERR_UNRECOGNIZED_KEYWORD;
        }
    }
    // The extension matters only when no type is given; with type waveaudio any file name is
    // accepted, and its content is judged by parseWave.
    if (type.empty() && !lower(file).ends_with(".wav"))
        return MCIERR_EXTENSION_NOT_FOUND;
    if (!type.empty() && type != "waveaudio")
        return MCIERR_INVALID_DEVICE_NAME;
    MciState& m = mci();
    if (m.devices.contains(alias))
        return MCIERR_DUPLICATE_ALIAS;
    std::vector<std::uint8_t> bytes;
    const SoundFile read = readSoundFile(file, bytes);
    if (read == SoundFile::Missing)
        return MCIERR_FILE_NOT_FOUND;
    // This text stays only for a file over the limit, which is not parsed. Otherwise parseWave is
    // handed why for its own reason.
    std::string why = "larger than any sound";
    auto sound = read == SoundFile::Read ? parseWave(bytes, why) : std::nullopt;
    if (!sound) {
        if (traceOn(TraceChannel::Sound))
            traceWrite(TraceChannel::Sound, "mci: " + traceQuote(file) + ": " + why);
        return MCIERR_INVALID_FILE;
    }
    // Installed with the first device that opens, as there is no play to watch before that.
    if (!m.hookInstalled) {
        addPollHook(checkPlayback);
        m.hookInstalled = true;
    }
    WaveDevice device{m.nextId++, file, std::move(*sound)};
    reply = std::to_string(device.id);
    m.devices.emplace(alias, std::move(device));
    return 0;
}

std::optional<std::uint32_t> number(const std::string& text) {
    // Nine digits are at most 999999999, which fits 32 bits, while ten could overflow. Signs,
    // blanks and an empty word are refused too.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(text));
}

MCIERROR playDevice(WaveDevice& device, const std::vector<std::string>& w, HWND window) {
    std::uint32_t length = device.sound.durationMs();
    // Without from and to the whole sound plays; either may be given alone. For a sound of 1500
    // ms, from 500 plays the part from 500 to 1500.
    std::uint32_t from = 0, to = length;
    bool notify = false, wait = false;
    for (std::size_t i = 2; i < w.size(); ++i) {
        std::string word = lower(w[i]);
        if ((word == "from" || word == "to") && i + 1 < w.size()) {
            auto n = number(w[++i]);
            if (!n)
                return MCIERR_BAD_INTEGER;
            (word == "from" ? from : to) = *n;
        } else if (word == "notify") {
            notify = true;
        } else if (word == "wait") {
            wait = true;
        } else {
            return MCIERR_UNRECOGNIZED_KEYWORD;
        }
    }
    // Tested before the running play is touched, so a command with a bad range leaves it going and
    // its notice pending. With a length of 1500, to 2000 is refused, while from equal to to is
    // allowed.
    if (from > length || to > length || from > to)
        return MCIERR_OUTOFRANGE;
    // A new play supersedes the notice of the one before.
    if (device.playing)
        host().stopSound();
    device.playing = false;
    // Must run before the new window is stored below, or the old notice would go to the wrong
    // window or be lost.
    notifyEnd(device, MCI_NOTIFY_SUPERSEDED);
    // On failure the device is left not playing and with no window to tell, because both were
    // reset above.
    if (!host().playSound(soundPart(device.sound, from, to)))
        return MCIERR_HARDWARE;
    device.playing = true;
    device.position = from;
    device.notify = notify ? window : nullptr;
    if (wait) {
        // Waits for the length of the part, 1000 ms for 500 to 1500, then checks at once, so that
        // an ended play is marked and its notice posted without waiting for the next poll.
        host().sleep(to - from);
        checkPlayback();
    }
    return 0;
}

// Words from the fourth on are ignored. The mode asks the host too, because playing can still be
// true between the end of the sound and the next checkPlayback.
MCIERROR statusOf(const WaveDevice& device, const std::vector<std::string>& w, std::string& reply) {
    if (w.size() < 3)
        return MCIERR_MISSING_PARAMETER;
    std::string item = lower(w[2]);
    if (item == "length")
        reply = std::to_string(device.sound.durationMs());
    else if (item == "mode")
        reply = device.playing && host().soundPlaying() ? "playing" : "stopped";
    else if (item == "position")
        reply = std::to_string(device.playing ? device.position : 0);
    else if (item == "ready")
        reply = "true";
    else
        return MCIERR_UNRECOGNIZED_KEYWORD;
    return 0;
}

MCIERROR execute(std::string_view command, std::string& reply, HWND window) {
    std::vector<std::string> w;
    if (!splitWords(command, w))
        return MCIERR_EXTRA_CHARACTERS;
    if (w.empty())
        return MCIERR_MISSING_COMMAND_STRING;
    std::string verb = lower(w[0]);
    if (verb == "open")
        return openDevice(w, reply);
    if (w.size() < 2)
        return MCIERR_MISSING_DEVICE_NAME;
    MciState& m = mci();
    std::string alias = lower(w[1]);
    // Handled before the lookup, so close all succeeds even with nothing open. Devices are stopped
    // before the map is cleared, so that pending notices still go out.
    if (verb == "close" && alias == "all") {
        for (auto& [name, device] : m.devices)
            stopDevice(device);
        m.devices.clear();
        return 0;
    }
    auto it = m.devices.find(alias);
    // Tested before the lookup result, so an unknown verb is reported as such even when the device
    // is unknown too.
    if (verb != "play" && verb != "stop" && verb != "close" && verb != "status")
        return MCIERR_UNRECOGNIZED_COMMAND;
    if (it == m.devices.end())
        return MCIERR_INVALID_DEVICE_NAME;
    WaveDevice& device = it->second;
    if (verb == "play")
        return playDevice(device, w, window);
    if (verb == "status")
        return statusOf(device, w, reply);
    // Shared by stop and close. For close it must come before the erase, which destroys the device
    // that the reference points to.
    stopDevice(device);
    if (verb == "close")
        m.devices.erase(it);
    return 0;
}

void copyReply(const std::string& reply, LPSTR buffer, UINT size) {
    if (!buffer || size == 0)
        return;
    // Cuts the reply to leave room for the NUL: "playing" in a buffer of 5 becomes "play". The
    // check for size 0 above keeps size - 1 from wrapping.
    std::size_t n = std::min<std::size_t>(reply.size(), size - 1);
    std::memcpy(buffer, reply.data(), n);
    buffer[n] = '\0';
}

const char* errorText(MCIERROR error) {
    switch (error) {
    case 0:
        return "The specified command was carried out.";
    case MCIERR_INVALID_DEVICE_NAME:
        return "The specified device is not open or is not recognized by MCI.";
    case MCIERR_FILE_NOT_FOUND:
        return "The specified file cannot be found. Make sure the path and filename are "
               "correct.";
    case MCIERR_INVALID_FILE:
        return "The specified file cannot be played on the specified MCI device. The file may "
               "be corrupt, or not in the correct format.";
    case MCIERR_UNRECOGNIZED_COMMAND:
        return "The driver cannot recognize the specified command.";
    case MCIERR_UNRECOGNIZED_KEYWORD:
        return "The driver cannot recognize the specified command parameter.";
    case MCIERR_MISSING_COMMAND_STRING:
        return "No command was specified.";
    case MCIERR_MISSING_DEVICE_NAME:
        return "A device name is missing from the command.";
    case MCIERR_MISSING_PARAMETER:
        return "The specified command requires a parameter. Please supply one.";
    case MCIERR_BAD_INTEGER:
        return "An integer in the command was invalid or missing.";
    case MCIERR_OUTOFRANGE:
        return "The specified parameter is out of range for the specified command.";
    case MCIERR_DUPLICATE_ALIAS:
        return "The specified alias is already being used in this application. Use a unique "
               "alias.";
    case MCIERR_EXTENSION_NOT_FOUND:
        return "The specified extension has no device type associated with it.";
    case MCIERR_EXTRA_CHARACTERS:
        return "You must enclose a string in quotation marks.";
    case MCIERR_HARDWARE:
        return "There is a problem with your media device. Make sure it is working correctly "
               "or contact the device manufacturer.";
    default:
        return "An unknown error has occurred.";
    }
}

MCIERROR sendString(LPCSTR command, std::string& reply, HWND window) {
    MCIERROR result = command ? execute(command, reply, window) : MCIERR_MISSING_COMMAND_STRING;
    if (traceOn(TraceChannel::Sound))
        traceWrite(TraceChannel::Sound, "mci " + traceQuote(command ? command : "(null)") + " -> " +
                                            std::to_string(result));
    return result;
}

} // namespace
} // namespace platform

using namespace platform;

MCIERROR mciSendString(LPCSTR command, LPSTR returnString, UINT returnLength, HWND notifyWindow) {
    std::string reply;
    MCIERROR result = sendString(command, reply, notifyWindow);
    // On an error the buffer is set to an empty string, so the program does not read an old reply
    // as the new one.
    copyReply(result == 0 ? reply : std::string(), returnString, returnLength);
    return result;
}

BOOL mciExecute(LPCSTR command) {
    std::string reply;
    // There is no window to tell here, so a notify word in the command is accepted but no notice
    // is posted.
    MCIERROR result = sendString(command, reply, nullptr);
    if (result == 0)
        return TRUE;
    // The system's own error box, as mciExecute shows it.
    std::string text = errorText(result);
    if (traceOn(TraceChannel::Sound))
        traceWrite(TraceChannel::Sound, "mci error box " + traceQuote(text));
    MessageBox(nullptr, text.c_str(), "MCI", MB_OK | MB_ICONHAND);
    return FALSE;
}

BOOL mciGetErrorString(MCIERROR error, LPSTR buffer, UINT length) {
    if (!buffer || length == 0)
        return FALSE;
    copyReply(errorText(error), buffer, length);
    // 0xFFFF stands for a code outside the list and yields the default text. A code whose text
    // equals it is unknown and gives FALSE, though the buffer has been filled with that text.
    return error == 0 || std::strcmp(errorText(error), errorText(0xFFFF)) != 0 ? TRUE : FALSE;
}
