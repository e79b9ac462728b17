#include "driver.h"

#include "platform/program.h"

namespace platform {

void Driver::yieldToTest() {
    std::unique_lock guard(lock_);
    programTurn_ = false;
    turn_.notify_all();
    turn_.wait(guard, [this] { return programTurn_; });
    if (cancelled_)
        throw ProgramEnd{0, true};
}

void Driver::programEnded(int exitCode) {
    std::lock_guard guard(lock_);
    ended_ = true;
    exitCode_ = exitCode;
    programTurn_ = false;
    turn_.notify_all();
}

void Driver::runProgram(const std::function<void()>& launch) {
    std::unique_lock guard(lock_);
    if (ended_)
        return;
    programTurn_ = true;
    turn_.notify_all();
    if (launch)
        launch();
    turn_.wait(guard, [this] { return !programTurn_; });
}

void Driver::cancel() {
    std::unique_lock guard(lock_);
    if (ended_)
        return;
    cancelled_ = true;
    programTurn_ = true;
    turn_.notify_all();
    turn_.wait(guard, [this] { return ended_; });
}

bool Driver::ended() const {
    std::lock_guard guard(lock_);
    return ended_;
}

int Driver::exitCode() const {
    std::lock_guard guard(lock_);
    return exitCode_;
}

} // namespace platform
