// Random keys typed in bursts into line input, through the key queue: characters, editing keys,
// Pause, Ctrl-PrtSc, Ctrl-C and Ctrl-Break, runs long enough to reach the 255-character limit.
// Lines are read one after another until a break or the end of the keys, and what the program
// makes of them (every accepted line, how the reads ended, how often it beeped, which keys are
// left) is held against a plain model of the rules, written here apart from the editor: keys in
// the order typed; a console key acts as soon as a read looks for one, wherever it stands in
// the queue; a Pause swallows the key pressed after it, waiting for one; characters typed ahead
// enter in runs of at most 16, a run that would pass 255 characters refused whole with a beep.
//
// Input: operations of one byte, some with a byte or two after them: the end of a burst (the
// keys after it arrive later, while the program waits), a character, a key without a character,
// Pause, Ctrl-PrtSc, Ctrl-C or Ctrl-Break, a run of one character, Enter.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/key_queue.h"
#include "console/line_input.h"
#include "console/machine.h"
#include "console/stops.h"

namespace {

using namespace quorvath::console;
using X = ExtendedKey;

void check(bool holds) {
  if (!holds) std::abort();
}

constexpr int extendedKeyCount = static_cast<int>(X::Other) + 1;
constexpr std::size_t mostKeys = 4096;

const Key pause = Key::extended(X::Pause);
const Key ctrlPrintScreen = Key::extended(X::CtrlPrintScreen);

bool isConsole(Key key) {
  return key == pause || key == ctrlPrintScreen;
}

using Burst = std::vector<Key>;

std::vector<Burst> burstsOf(const std::uint8_t* data, std::size_t size) {
  std::vector<Burst> bursts(1);
  std::size_t at = 0;
  std::size_t keys = 0;
  const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
  const auto add = [&](Key key) {
    if (keys++ < mostKeys) bursts.back().push_back(key);
  };
  while (at < size && keys < mostKeys) {
    switch (next() % 8) {
      case 0:
        bursts.emplace_back();
        break;
      case 1:
        add(Key::character(next()));
        break;
      case 2:
        add(Key::extended(static_cast<X>(next() % extendedKeyCount)));
        break;
      case 3:
        add(pause);
        break;
      case 4:
        add(ctrlPrintScreen);
        break;
      case 5:
        add(next() & 1 ? Key::character(3) : Key::extended(X::CtrlBreak));
        break;
      case 6: {
        const int count = 1 + next();
        const Key key = Key::character(next());
        for (int i = 0; i < count; ++i) add(key);
        break;
      }
      default:
        add(Key::character(13));
        break;
    }
  }
  return bursts;
}

// The keyboard: burst n arrives at second n + 1, once the program waits that long.
class BurstKeyboard : public Keyboard {
 public:
  BurstKeyboard(const std::vector<Burst>& bursts, Instant& now) : bursts_(bursts), now_(now) {}

  void takeArrivedKeys(std::deque<Key>& queue) override {
    while (next_ < bursts_.size() && arrivalOf(next_) <= now_) {
      queue.insert(queue.end(), bursts_[next_].begin(), bursts_[next_].end());
      ++next_;
    }
  }
  bool waitForKey(std::optional<Instant> deadline) override {
    // Empty bursts bring no key: the wait goes on to the first that does.
    std::size_t coming = next_;
    while (coming < bursts_.size() && bursts_[coming].empty()) ++coming;
    if (coming == bursts_.size() || (deadline && arrivalOf(coming) > *deadline)) {
      if (deadline) now_ = std::max(now_, *deadline);
      return false;
    }
    now_ = std::max(now_, arrivalOf(coming));
    return true;
  }
  bool ended() override {
    for (std::size_t i = next_; i < bursts_.size(); ++i) {
      if (!bursts_[i].empty()) return false;
    }
    return true;
  }
  std::size_t burstsTaken() const { return next_; }

 private:
  static Instant arrivalOf(std::size_t burst) {
    return std::chrono::seconds(static_cast<long>(burst) + 1);
  }
  const std::vector<Burst>& bursts_;
  Instant& now_;
  std::size_t next_ = 0;
};

class ManualClock : public Clock {
 public:
  Instant now() override { return now_; }
  void sleepUntil(Instant deadline) override { now_ = std::max(now_, deadline); }
  Instant now_{0};
};

class CountingDisplay : public Display {
 public:
  void present(const ScreenFrame&) override {}
  void bell() override { ++bells; }
  int bells = 0;
};

class NoFiles : public FileSystem {
 public:
  OpenResult openExisting(std::string_view) override { return {}; }
  ErrorCode create(std::string_view) override { return ErrorCode::DeviceIoError; }
  ErrorCode truncate(FileHandle) override { return ErrorCode::DeviceIoError; }
  ErrorCode write(FileHandle, std::span<const char>) override { return ErrorCode::DeviceIoError; }
  ErrorCode close(FileHandle) override { return ErrorCode::None; }
};

class ConsoleStreams : public Streams {
 public:
  bool inputIsConsole() override { return true; }
  bool outputIsConsole() override { return true; }
  void writeOutput(std::string_view) override {}
};

enum class Ending : std::uint8_t { Break, InputEnded };

struct Outcome {
  std::vector<std::string> lines;
  Ending ending = Ending::InputEnded;
  int bells = 0;
  std::size_t keysQueued = 0;
  std::size_t burstsTaken = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome runProgram(const std::vector<Burst>& bursts) {
  ManualClock clock;
  BurstKeyboard keyboard(bursts, clock.now_);
  CountingDisplay display;
  NoFiles files;
  ConsoleStreams streams;
  Machine machine(Ports{display, keyboard, clock, files, streams});
  machine.console.clearScreen();
  Outcome outcome;
  try {
    for (;;) {
      outcome.lines.push_back(
          readAcceptedLine(machine, [](std::string_view) { return Refusal::None; }));
    }
  } catch (const Stop& stop) {
    check(stop.kind == StopKind::Break ||
          (stop.kind == StopKind::Fatal && stop.code == ErrorCode::InputPastEndOfFile));
    outcome.ending = stop.kind == StopKind::Break ? Ending::Break : Ending::InputEnded;
  }
  outcome.bells = display.bells;
  outcome.keysQueued = machine.keys.queued();
  outcome.burstsTaken = keyboard.burstsTaken();
  return outcome;
}

// The model: the rules in their plainest form, over a plain queue.
class Model {
 public:
  explicit Model(const std::vector<Burst>& bursts) : bursts_(bursts) {}

  Outcome run() {
    try {
      for (;;) outcome_.lines.push_back(readLine());
    } catch (Ending ending) {
      outcome_.ending = ending;
    }
    outcome_.keysQueued = queue_.size();
    outcome_.burstsTaken = next_;
    return outcome_;
  }

 private:
  // A wait: the next burst that brings keys arrives, with the empty ones before it.
  bool arrive() {
    std::size_t coming = next_;
    while (coming < bursts_.size() && bursts_[coming].empty()) ++coming;
    if (coming == bursts_.size()) return false;
    for (; next_ <= coming; ++next_) {
      for (const Key key : bursts_[next_]) push(key);
    }
    return true;
  }

  void push(Key key) {
    queue_.push_back(key);
    if (isConsole(key)) ++consoleKeys_;
  }
  Key takeAt(std::size_t place) {
    const Key key = queue_[place];
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(place));
    if (isConsole(key)) --consoleKeys_;
    return key;
  }

  // The key pressed after a Pause that stood at `place` ends its hold, and goes.
  void holdAfterPause(std::size_t place) {
    while (queue_.size() <= place) {
      if (!arrive()) return;
    }
    takeAt(place);
  }

  void actOnConsoleKeys() {
    while (consoleKeys_ > 0) {
      const auto place = static_cast<std::size_t>(
          std::find_if(queue_.begin(), queue_.end(), isConsole) - queue_.begin());
      if (takeAt(place) == pause) holdAfterPause(place);
    }
  }

  std::string readLine() {
    line_.clear();
    cursor_ = 0;
    insert_ = false;
    pending_.clear();
    for (;;) {
      actOnConsoleKeys();
      if (queue_.empty()) {
        enterPending();
        if (!arrive()) throw Ending::InputEnded;
      }
      const Key key = takeAt(0);
      if (isConsole(key)) {
        if (key == pause) holdAfterPause(0);
        continue;
      }
      if (press(key, !queue_.empty())) return line_;
    }
  }

  void beep() { ++outcome_.bells; }

  void enter(const std::string& characters) {
    const std::size_t length = insert_ ? line_.size() + characters.size()
                                       : std::max(line_.size(), cursor_ + characters.size());
    if (length > 255) {
      beep();
      return;
    }
    for (const char c : characters) {
      if (insert_ || cursor_ == line_.size()) {
        line_.insert(line_.begin() + static_cast<std::ptrdiff_t>(cursor_), c);
      } else {
        line_[cursor_] = c;
      }
      ++cursor_;
    }
  }

  void enterPending() {
    const std::string run = pending_;
    pending_.clear();
    if (!run.empty()) enter(run);
  }

  static bool isWord(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  }

  static bool typesItself(std::uint8_t code) {
    constexpr std::uint8_t typed[] = {1, 4, 15, 16, 17, 19, 22, 23, 24, 25, 26, 127};
    return code >= 32 || std::find(std::begin(typed), std::end(typed), code) != std::end(typed);
  }

  // True when the key accepts the line.
  bool press(Key key, bool moreWaiting) {
    if (key.isCharacter() && typesItself(key.code())) {
      pending_.push_back(static_cast<char>(key.code()));
      if (pending_.size() == 16 || !moreWaiting) enterPending();
      return false;
    }
    enterPending();
    return editingKey(key);
  }

  bool editingKey(Key key) {
    const auto is = [&](std::uint8_t code, std::optional<X> extended) {
      return key == Key::character(code) || (extended && key == Key::extended(*extended));
    };
    const std::size_t length = line_.size();
    // Keys that end insert mode, then act.
    if (is(13, std::nullopt)) return true;
    if (is(3, X::CtrlBreak)) throw Ending::Break;
    const bool moves = is(29, X::Left) || is(28, X::Right) || is(2, X::CtrlLeft) ||
                       is(6, X::CtrlRight) || is(11, X::Home) || is(14, X::End) ||
                       is(5, X::CtrlEnd) || is(21, std::nullopt) || is(27, std::nullopt) ||
                       is(10, std::nullopt);
    if (moves) insert_ = false;
    if (is(29, X::Left)) {
      if (cursor_ > 0) --cursor_;
    } else if (is(28, X::Right)) {
      if (cursor_ < length) {
        ++cursor_;
      } else {
        enter(" ");
      }
    } else if (is(2, X::CtrlLeft)) {
      while (cursor_ > 0 && !isWord(line_[cursor_ - 1])) --cursor_;
      while (cursor_ > 0 && isWord(line_[cursor_ - 1])) --cursor_;
    } else if (is(6, X::CtrlRight)) {
      while (cursor_ < length && isWord(line_[cursor_])) ++cursor_;
      while (cursor_ < length && !isWord(line_[cursor_])) ++cursor_;
    } else if (is(11, X::Home)) {
      cursor_ = 0;
    } else if (is(14, X::End)) {
      cursor_ = length;
    } else if (is(5, X::CtrlEnd)) {
      line_.resize(cursor_);
    } else if (is(21, std::nullopt) || is(27, std::nullopt)) {
      line_.clear();
      cursor_ = 0;
    } else if (is(10, std::nullopt)) {
      // Ctrl-Enter: nothing but the end of insert mode.
    } else if (is(8, std::nullopt)) {
      if (length > 0) {
        if (cursor_ > 0) --cursor_;
        line_.erase(cursor_, 1);
      }
    } else if (key == Key::extended(X::Delete)) {
      if (cursor_ < length) line_.erase(cursor_, 1);
    } else if (is(9, std::nullopt)) {
      enter(std::string(8 - cursor_ % 8, ' '));
    } else if (is(18, X::Insert)) {
      insert_ = !insert_;
    } else if (is(20, std::nullopt)) {
      // The key line: shown or hidden, the line unchanged.
    } else if (!key.isCharacter() && key.extendedKey() >= X::F1 && key.extendedKey() <= X::F12) {
      // Function keys do nothing at all.
    } else {
      beep();  // Up, Down, Ctrl-G and every other key without a meaning here
    }
    return false;
  }

  const std::vector<Burst>& bursts_;
  std::size_t next_ = 0;
  std::deque<Key> queue_;
  int consoleKeys_ = 0;  // how many of the queue's keys are console keys
  Outcome outcome_;
  std::string line_;
  std::size_t cursor_ = 0;
  bool insert_ = false;
  std::string pending_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<Burst> bursts = burstsOf(data, size);
  check(runProgram(bursts) == Model(bursts).run());
  return 0;
}
