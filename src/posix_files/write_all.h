#pragma once
// The one loop that hands bytes to a descriptor: the terminal, a redirected standard output and
// the record file all go through it, so each survives interrupted and partial writes alike.

#include <cstdint>
#include <string_view>

namespace quorvath::posix_files {

enum class WhenBusy : std::uint8_t {
  Fail,  // EAGAIN is an error like any other (for a file it means a lock)
  Wait,  // someone else left the descriptor non-blocking: wait until it takes more
};

// 0 once every byte is written; otherwise the errno of the write that failed, ENOSPC for a
// write that took nothing.
int writeAll(int fd, std::string_view bytes, WhenBusy whenBusy = WhenBusy::Fail);

}  // namespace quorvath::posix_files
