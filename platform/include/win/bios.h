// PC services the program reaches as it reached the BIOS and the hardware: the mouse driver
// test, the BIOS tick counter, the PC speaker through the interval timer, the printer port.
#pragma once

#include "win/types.h"

#include <string>

// Mouse driver reset (interrupt 33h function 0): 0xFFFF with a mouse, 0 without.
WORD biosMouseReset();
BOOL biosMousePresent();

// The BIOS tick counter at 0040:006C: ticks of 18.2 Hz since midnight, from the platform clock.
DWORD biosTickCount();
// Waits (without taking messages) until the counter moves on. Use this rather than reading the
// counter in a loop: under the headless host the clock only moves while the program waits.
void biosWaitTick();

// The I/O ports of the speaker: 0x43 (timer mode; 0xB6 = channel 2, square wave, two bytes),
// 0x42 (channel 2 divisor, low byte then high byte), 0x61 (bits 0 and 1 switch the speaker).
void biosOutPort(WORD port, BYTE value);
BYTE biosInPort(WORD port);
constexpr DWORD BIOS_TIMER_HZ = 1193180;
// The same in one call: a tone of hz for ms on the speaker; returns at once.
void biosSpeakerTone(int hz, DWORD ms);

// Printer status (interrupt 17h function 2) of port 0 = LPT1, 1 = LPT2, 2 = LPT3. Port 0 is
// selected and not busy when the CUPS default destination exists and takes jobs, or when it
// is wired to a host file; nothing is attached to the others.
constexpr BYTE PRINTER_TIMEOUT = 0x01;
constexpr BYTE PRINTER_IO_ERROR = 0x08;
constexpr BYTE PRINTER_SELECTED = 0x10;
constexpr BYTE PRINTER_OUT_OF_PAPER = 0x20;
constexpr BYTE PRINTER_ACKNOWLEDGE = 0x40;
constexpr BYTE PRINTER_NOT_BUSY = 0x80;
BYTE biosPrinterStatus(int port);

// The "lpt1:" device: bytes written are collected and handed over whole when the device is
// closed, as one raw job to the CUPS default destination or appended to the host file the
// port is wired to. FALSE when there is no printer, or when the hand-over failed.
BOOL biosLptOpen();
BOOL biosLptWrite(const void* bytes, DWORD count);
BOOL biosLptClose();

namespace platform {

// Wires port 0 to a host file (--lpt1 PATH, the test driver's capture); empty: to CUPS.
void setLptCapture(const std::string& hostFile);
// Makes the DOS device names LPT1 and PRN reach the "lpt1:" device.
void installPrinterPort();

} // namespace platform
