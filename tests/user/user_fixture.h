// A fresh platform per test: a 640 x 480 screen, the fake host, GDI and USER started, and a
// recording window class whose procedure logs every message it gets.
#pragma once

#include "fake_host.h"

#include "win/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace usertest {

struct Logged {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class UserTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // A top-level or child window of the recording class.
    HWND make(DWORD style, RECT r, HWND parent = nullptr, int id = 0, DWORD exStyle = 0,
              const char* text = "Test");
    // Runs the message loop until the queue is empty: every message taken is dispatched.
    int pump(int limit = 1000);
    // Host input.
    void mouseMove(int x, int y, unsigned mods = 0);
    void buttonDown(int x, int y, int button = 1, unsigned mods = 0);
    void buttonUp(int x, int y, int button = 1, unsigned mods = 0);
    void click(int x, int y) {
        buttonDown(x, y);
        buttonUp(x, y);
    }
    void key(int vk, unsigned mods = 0, int ch = 0);

    std::vector<Logged> messagesOf(HWND hwnd, UINT msg) const;
    std::vector<UINT> sequence(HWND hwnd) const;
    void clearLog();

    FakeHost* host = nullptr;
};

// The log of the recording class and a hook the test may set to answer messages itself.
std::vector<Logged>& messageLog();
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>& messageHook();
LRESULT recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
inline constexpr const char* recordingClass = "Recorder";

} // namespace usertest
