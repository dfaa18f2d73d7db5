#pragma once
// Bytes for a redirected standard output, buffered as a file is: nobody watches it character by
// character, and writing each of the wait's dots on its own would cost a system call apiece.
// What is buffered goes out when the host flushes (whenever the program is about to wait for
// input, see FlushingKeyboard), when the buffer fills, and at the end, so a program reading the
// other end of a pipe always sees the whole question before it has to answer.
//
// A reader that went away (a pipeline cut short) ends the output, not the program: after one
// failed write nothing more is written.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace quorvath::console {

class OutputBuffer {
 public:
  // Writes all the bytes, or says false when the output can take no more.
  using Sink = std::function<bool(std::string_view bytes)>;

  explicit OutputBuffer(Sink sink) : sink_(std::move(sink)) {}
  ~OutputBuffer() { flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void append(std::string_view bytes) {
    if (broken_) return;
    pending_.append(bytes);
    if (pending_.size() >= limit) flush();
  }

  void flush() {
    if (pending_.empty()) return;
    if (!broken_ && !sink_(pending_)) broken_ = true;
    pending_.clear();
  }

  static constexpr std::size_t limit = 16 * 1024;

 private:
  Sink sink_;
  std::string pending_;
  bool broken_ = false;
};

}  // namespace quorvath::console
