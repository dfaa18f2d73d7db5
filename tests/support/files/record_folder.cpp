/*
 * Gives tests a scratch working directory and runs record attempts in it against a real file
 * system. The record names are relative, so a RecordFolder must be alive while the other helpers
 * use them.
 */
#include "support/files/record_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "console/key_queue.h"
#include "console/record_file.h"
#include "console/stops.h"
#include "support/fakes/scripted_keyboard.h"
#include "support/fakes/virtual_clock.h"

namespace quorvath::testing {

namespace fs = std::filesystem;

// Only a console::Stop becomes a result; other exceptions pass through to the test.
RecordAttempt attemptRecord(console::FileSystem& files, std::optional<std::vector<double>> line,
                            std::string_view name) {
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  console::KeyQueue keys{keyboard, clock};
  console::RecordFile record(files, keys);
  // Set before each call, so that the handler knows which one stopped.
  std::string step = "open";
  try {
    record.openRecordFile(name);
    step = "write";
    if (line) record.writeRecord(*line);
    step = "close";
    record.closeRecordFile();
  } catch (const console::Stop& stop) {
    return RecordAttempt{step, stop.code};
  }
  return RecordAttempt{};
}

std::string contentOf(const fs::path& path) {
  // Binary mode keeps "\r\n" as two bytes on Windows too. A file that cannot be opened reads as
  // empty text.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, std::string_view content) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file on
  // return.
  std::ofstream(path, std::ios::binary) << content;
}

RecordFolder::RecordFolder() {
  const fs::path base = fs::temp_directory_path();
  std::random_device seed;
  while (directory_.empty()) {
    const fs::path candidate = base / ("quorvath-records-" + std::to_string(seed()));
    // False when a folder of that name is there already: another name is tried.
    if (fs::create_directory(candidate)) directory_ = candidate;
  }
  fs::permissions(directory_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  // Remembered before the change, for the destructor to go back to.
  previous_ = fs::current_path();
  fs::current_path(directory_);
}

RecordFolder::~RecordFolder() {
  std::error_code ignored;
  // Left first, because Windows does not remove a directory that is some process's working
  // directory.
  fs::current_path(previous_, ignored);
  // A read-only file would stay behind on Windows. Links are left as they are: what they lead
  // to may lie outside the folder.
  for (const auto& entry : fs::recursive_directory_iterator(directory_, ignored)) {
    if (fs::is_regular_file(entry.symlink_status())) {
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
  }
  fs::remove_all(directory_, ignored);
}

void expectRefusedAtTheOpen(std::span<const NotAPlainFile> cases,
                            const std::function<RecordAttempt()>& attempt,
                            const std::function<std::string()>& whyNot) {
  for (const NotAPlainFile& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    // Removes a symbolic link itself, not what it leads to.
    fs::remove_all(recordName, ignored);
    fs::remove_all("folder", ignored);
    // A case that cannot be made is printed and passed over without failing the test.
    if (!c.make()) {
      std::cout << "[ SKIPPED  ] " << c.name << ": cannot be made here: " << whyNot() << "\n";
      continue;
    }
    const RecordAttempt refused = attempt();
    EXPECT_EQ(refused.failedAt, "open");
    EXPECT_EQ(console::errorMessage(refused.code), "Path/File access error");
    c.check();
  }
}

}  // namespace quorvath::testing
