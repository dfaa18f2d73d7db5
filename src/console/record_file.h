#pragma once
// A record file open for output on channel 1: one line of numbers per conversion, replacing the
// file's old content.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "console/key_queue.h"
#include "console/ports.h"

namespace quorvath::console {

class RecordFile {
 public:
  RecordFile(FileSystem& files, KeyQueue& keys);

  void openRecordFile(std::string_view name);
  // The channel must be open.
  void writeRecord(std::span<const double> values);
  // Does nothing when the channel is not open.
  void closeRecordFile();
  bool isOpen() const { return handle_ >= 0; }

  static constexpr std::size_t bufferSize = 512;

 private:
  void append(std::string_view bytes);
  void writeOut();
  void abandon();

  FileSystem& files_;
  KeyQueue& keys_;
  FileHandle handle_ = -1;
  bool emptyOnWrite_ = false;
  std::array<char, bufferSize> buffer_{};
  std::size_t filled_ = 0;
};

}  // namespace quorvath::console
