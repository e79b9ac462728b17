// The texts of the date and time panels.
#pragma once

#include <string>

namespace vellory {

// "Sun, Jan 5/97": day name, month name, day without leading zero, last two digits of the
// year. dayOfWeek 0 is Sunday, month 1 is January.
std::string dateTextFor(int dayOfWeek, int day, int month, int year);
// "09:05:03" on the 24-hour clock.
std::string clockTextFor(int hour, int minute, int second);

} // namespace vellory
