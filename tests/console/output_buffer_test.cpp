// The redirected output's buffer: it holds bytes until a flush or a full buffer, and a reader
// that went away ends the output for good.

#include "console/output_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvath::console {
namespace {

struct Sink {
  std::vector<std::string> writes;
  bool accepts = true;
  OutputBuffer::Sink function() {
    return [this](std::string_view bytes) {
      writes.emplace_back(bytes);
      return accepts;
    };
  }
};

TEST(OutputBuffer, HoldsBytesUntilAFlushAFullBufferOrTheEnd) {
  Sink sink;
  {
    OutputBuffer output(sink.function());
    output.append("? ");
    output.append("...");
    EXPECT_TRUE(sink.writes.empty());
    output.flush();
    EXPECT_EQ(sink.writes, std::vector<std::string>{"? ..."});
    output.flush();
    EXPECT_EQ(sink.writes.size(), 1U) << "nothing to write, no write";

    output.append(std::string(OutputBuffer::limit, '.'));
    ASSERT_EQ(sink.writes.size(), 2U) << "a full buffer goes out at once";
    EXPECT_EQ(sink.writes[1].size(), OutputBuffer::limit);
    output.append("bye\r\n");
  }
  EXPECT_EQ(sink.writes.back(), "bye\r\n") << "the rest goes out at the end";
}

TEST(OutputBuffer, AfterAFailedWriteNothingMoreIsWritten) {
  Sink sink;
  sink.accepts = false;
  {
    OutputBuffer output(sink.function());
    output.append("first");
    output.flush();
    output.append("second");
    output.flush();
    output.append("at the end");
  }
  EXPECT_EQ(sink.writes, std::vector<std::string>{"first"});
}

}  // namespace
}  // namespace quorvath::console
