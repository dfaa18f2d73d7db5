/*
 * Gathers records as text in a fixed buffer and passes it to the file system when the buffer fills
 * or the file closes. Opening creates a missing file but leaves existing content alone; the first
 * write-out cuts it. Errors from the file system go to fatalStop, except that of the close after a
 * failed write-out.
 */
#include "console/record_file.h"

#include "console/console_keys.h"
#include "console/number_forms.h"
#include "console/stops.h"

namespace quorvath::console {

RecordFile::RecordFile(FileSystem& files, KeyQueue& keys) : files_(files), keys_(keys) {}

void RecordFile::openRecordFile(std::string_view name) {
  OpenResult opened = files_.openExisting(name);
  if (opened.outcome == OpenOutcome::Missing) {
    if (const ErrorCode created = files_.create(name); created != ErrorCode::None) {
      fatalStop(created);
    }
    opened = files_.openExisting(name);
    // Gone again between creating and opening: someone else is at work in this directory.
    if (opened.outcome == OpenOutcome::Missing) fatalStop(ErrorCode::PathFileAccessError);
  }
  if (opened.outcome == OpenOutcome::Failed) fatalStop(opened.error);
  handle_ = opened.handle;
  emptyOnWrite_ = true;
  filled_ = 0;
}

void RecordFile::writeRecord(std::span<const double> values) {
  serviceConsoleKeys(keys_);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) append(",");
    append(recordForm(values[i]));
  }
  append("\r\n");
}

void RecordFile::closeRecordFile() {
  if (!isOpen()) return;
  writeOut();
  const FileHandle handle = handle_;
  // Cleared before the close is tried, so after a failure the channel counts as closed and the
  // stop sequence's own call returns at once.
  handle_ = -1;
  if (const ErrorCode closed = files_.close(handle); closed != ErrorCode::None) fatalStop(closed);
}

void RecordFile::append(std::string_view bytes) {
  for (char c : bytes) {
    buffer_[filled_++] = c;
    // Writing out at exactly 512 bytes keeps filled_ a valid index for the next character.
    if (filled_ == bufferSize) writeOut();
  }
}

void RecordFile::writeOut() {
  // This stands before the check for an empty buffer, so a file closed without any record still
  // loses its old content.
  if (emptyOnWrite_) {
    emptyOnWrite_ = false;
    if (const ErrorCode cut = files_.truncate(handle_); cut != ErrorCode::None) {
      abandon();
      fatalStop(cut);
    }
  }
  const std::span<const char> pending(buffer_.data(), filled_);
  filled_ = 0;
  if (pending.empty()) return;
  if (const ErrorCode written = files_.write(handle_, pending); written != ErrorCode::None) {
    abandon();
    fatalStop(written);
  }
}

// A failed write-out leaves the file closed; its own close error would hide the first one.
void RecordFile::abandon() {
  const FileHandle handle = handle_;
  handle_ = -1;
  files_.close(handle);
}

}  // namespace quorvath::console
