// The millisecond clock, sleeps, the periodic timer, and the small text helpers.
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// The start time is fixed by the first call and kept from then on, so the millisecond count begins
// near zero at that call, not at process start.
SteadyClock::time_point ClockStart() {
  static const SteadyClock::time_point start = SteadyClock::now();
  return start;
}

}  // namespace

void platform_internal::SleepUntil(SteadyClock::time_point deadline) {
  // A sleep can end early when a signal arrives: sleep again for what is left.
  while (SteadyClock::now() < deadline) std::this_thread::sleep_until(deadline);
}

// Ticks are counted from start, and lastTick is the number of the last tick already reported by
// Wait, so the difference is what the caller still has to be told about.
struct Timer {
  SteadyClock::time_point start;
  std::chrono::milliseconds period;
  int64_t lastTick = 0;
};

// The count wraps to 0 after 2^32 ms, about 49.7 days. Subtracting two readings as uint32_t still
// gives the right interval across one wrap.
uint32_t Milliseconds() {
  const auto elapsed = SteadyClock::now() - ClockStart();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void DelayMillis(int32_t ms) {
  if (ms <= 0) return;
  platform_internal::SleepUntil(SteadyClock::now() + std::chrono::milliseconds(ms));
}

Timer* CreatePeriodicTimer(int32_t hertz) {
  auto* timer = new Timer;
  timer->start = SteadyClock::now();
  // The period is whole milliseconds: 1000 / rate, truncated (150 Hz ticks every 6 ms).
  const int32_t ms = hertz > 0 ? std::max(1000 / hertz, 1) : 1000;
  // The period is at least 1 ms, even for rates above 1000 Hz where 1000 / hertz is 0, so the
  // division by it in Wait is never by zero.
  timer->period = std::chrono::milliseconds(ms);
  return timer;
}

// Returns how many ticks have passed since the last call, sleeping only when none has. With a 16
// ms period and lastTick 3, a call at 100 ms finds tick 6 and returns 3 at once; a call at 50 ms
// sleeps until 64 ms and returns 1.
int32_t Wait(Timer* timer) {
  if (!timer) return 1;
  auto tickNow = [timer] {
    return static_cast<int64_t>((SteadyClock::now() - timer->start) / timer->period);
  };
  int64_t tick = tickNow();
  if (tick <= timer->lastTick) {
    // The deadline is computed from start rather than from now, so late wake-ups do not add up to
    // drift.
    platform_internal::SleepUntil(timer->start + timer->period * (timer->lastTick + 1));
    // The clock is read again because the sleep may overrun by several ticks, and those must be
    // counted too.
    tick = std::max(tickNow(), timer->lastTick + 1);
  }
  const int64_t ticks = tick - timer->lastTick;
  timer->lastTick = tick;
  return static_cast<int32_t>(ticks);
}

void FreeTimer(Timer* timer) { delete timer; }

// Each byte maps to one byte, so text keeps its length: 233 is index 41, an 'e', and 223 gives a
// single 's'. The four codes with no base letter give 0.
unsigned char Latin1BaseLetter(unsigned char c) {
  static constexpr char kBase[64 + 1] =
      "AAAAAAACEEEEIIII"    // 192..207
      "DNOOOOO\0OUUUUY\0s"  // 208..223 (215 times, 222 thorn)
      "aaaaaaaceeeeiiii"    // 224..239
      "dnooooo\0ouuuuy\0y";  // 240..255 (247 divide, 254 thorn)
  if (c >= 192) return static_cast<unsigned char>(kBase[c - 192]);
  return c;
}

std::string ToUpperCase(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    // Only ASCII letters change, whatever the locale; accented Latin-1 bytes pass through as they
    // are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string ToLowerCase(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string IntToString(int32_t value) { return std::to_string(value); }

// Reads blanks, one sign, an optional base mark, then digits up to the first character that does
// not fit. "-$1F" gives -31, "%101" gives 5, "12abc" gives 12, and text without digits gives 0.
int32_t StringToInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' ||
                             text[i] == '\n')) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < text.size() && text[i] == '%') {
    base = 2;
    ++i;
  }
  // Wraps like 32-bit arithmetic on overflow rather than failing.
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else break;
    // Needed for base 2, where '2' to '9' pass the test above but must end the number.
    if (digit >= base) break;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  // Negating as unsigned avoids signed overflow for "-2147483648", whose magnitude does not fit in
  // int32_t.
  return static_cast<int32_t>(negative ? 0u - value : value);
}
