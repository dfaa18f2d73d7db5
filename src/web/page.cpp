/*
 * Wraps the page object's methods so that C++ callers use views, strings and optionals while
 * JavaScript gets addresses and lengths in the program's memory. Outgoing bytes and names are
 * copied within the call, so the views need to last no longer than that. Incoming data is put into
 * buffers the C++ side has already sized. Waiting and sleeping suspend the program; the other
 * calls return without giving the page its event loop.
 */
#include "web/page.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// JavaScript, run in the module the page made: Module["quorvathPage"] is the object the page
// handed it (made in web/program_runs.js), HEAPU8 and HEAPU16 the program's memory as it is at
// the call.
EM_JS(void, quorvath_page_write, (const char* bytes, int length),
      { Module["quorvathPage"].write(HEAPU8.slice(bytes, bytes + length)); });

// HEAPU16 is indexed in 16-bit units, so the byte address is halved: address 4096 is index 2048.
EM_JS(int, quorvath_page_take_input, (std::uint16_t * into, int capacity),
      { return Module["quorvathPage"].takeInput(HEAPU16, into >> 1, capacity); });

EM_ASYNC_JS(int, quorvath_page_wait_input, (double milliseconds),
            { return await Module["quorvathPage"].waitForInput(milliseconds); });

EM_JS(int, quorvath_page_file_size, (const char* name, int length),
      { return Module["quorvathPage"].fileSize(UTF8ToString(name, length)); });

EM_JS(void, quorvath_page_read_file, (const char* name, int length, char* into),
      { HEAPU8.set(Module["quorvathPage"].readFile(UTF8ToString(name, length)), into); });

EM_JS(void, quorvath_page_file_closed, (const char* name, int length, const char* bytes, int size),
      {
        Module["quorvathPage"].fileClosed(UTF8ToString(name, length),
                                          HEAPU8.slice(bytes, bytes + size));
      });

EM_JS(void, quorvath_page_holding, (int held), { Module["quorvathPage"].holding(Boolean(held)); });

namespace quorvath::web::page {

void write(std::string_view bytes) {
  if (bytes.empty()) return;
  quorvath_page_write(bytes.data(), static_cast<int>(bytes.size()));
}

std::size_t takeInput(std::span<std::uint16_t> into) {
  return static_cast<std::size_t>(
      quorvath_page_take_input(into.data(), static_cast<int>(into.size())));
}

// The time left can be below zero when a deadline has just passed; it is raised to 0, since
// otherwise it would read as a wait without limit.
bool waitForInput(std::optional<double> milliseconds) {
  // A negative time stands for no limit in the page's call.
  return quorvath_page_wait_input(milliseconds ? std::max(0.0, *milliseconds) : -1.0) != 0;
}

std::optional<std::string> readFile(std::string_view name) {
  const int size = quorvath_page_file_size(name.data(), static_cast<int>(name.size()));
  // A negative size means there is no such file, while 0 is an existing empty file, returned as an
  // empty string without a second call.
  if (size < 0) return std::nullopt;
  // The buffer must have its full size before the page copies into it. Nothing else runs in the
  // page between the two calls, so the size still holds.
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (size > 0) quorvath_page_read_file(name.data(), static_cast<int>(name.size()), bytes.data());
  return bytes;
}

void fileClosed(std::string_view name, std::string_view bytes) {
  quorvath_page_file_closed(name.data(), static_cast<int>(name.size()), bytes.data(),
                            static_cast<int>(bytes.size()));
}

void holding(bool held) {
  quorvath_page_holding(held ? 1 : 0);
}

double now() {
  return emscripten_get_now();
}

void sleep(double milliseconds) {
  // Rounded up, because the cast alone would turn 0.4 ms into 0 and a caller looping until its
  // deadline would go round without really sleeping; 0.4 sleeps 1 ms.
  emscripten_sleep(static_cast<unsigned>(std::ceil(std::max(0.0, milliseconds))));
}

}  // namespace quorvath::web::page
