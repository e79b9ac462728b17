// The handshake between the test and the program thread: exactly one of them runs.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace platform {

class Driver {
  public:
    // Program thread, when it is idle: gives the turn to the test and waits to get it back.
    // Throws ProgramEnd (cancelled) when the test driver is being torn down.
    void yieldToTest();
    // Program thread, at its very end.
    void programEnded(int exitCode);

    // Test thread: lets the program run until it yields or ends. `launch` (if any) runs
    // once the turn is the program's, to start its thread.
    void runProgram(const std::function<void()>& launch = {});
    // Test thread: makes a program that waits for its turn end its thread.
    void cancel();

    bool ended() const;
    int exitCode() const;

  private:
    mutable std::mutex lock_;
    std::condition_variable turn_;
    bool programTurn_ = false;
    bool cancelled_ = false;
    bool ended_ = false;
    int exitCode_ = 0;
};

} // namespace platform
