// A display in front of a real one that closes its first connection unanswered, as a server
// does when it resets because its last client left, and relays every later one.
#pragma once

#include <optional>
#include <string>
#include <thread>

namespace desktop {

class DroppingDisplay {
  public:
    // In front of the local display real (":N"); name() is empty when none could be set up.
    explicit DroppingDisplay(const std::string& real);
    DroppingDisplay(const DroppingDisplay&) = delete;
    DroppingDisplay& operator=(const DroppingDisplay&) = delete;
    ~DroppingDisplay();
    const std::optional<std::string>& name() const { return name_; }

  private:
    void relay(int listener);
    std::string real_;
    std::optional<std::string> name_;
    int stop_[2] = {-1, -1};
    std::thread thread_;
};

} // namespace desktop
