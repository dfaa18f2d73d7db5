#include "web/page.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// JavaScript, run in the module the page made: Module["quorvathPage"] is the object the page
// handed it (web/page.js), HEAPU8 and HEAPU16 the program's memory as it is at the call.
EM_JS(void, quorvath_page_write, (const char* bytes, int length),
      { Module["quorvathPage"].write(HEAPU8.slice(bytes, bytes + length)); });

EM_JS(int, quorvath_page_take_input, (std::uint16_t * into, int capacity),
      { return Module["quorvathPage"].takeInput(HEAPU16, into >> 1, capacity); });

EM_ASYNC_JS(int, quorvath_page_wait_input, (double milliseconds),
            { return await Module["quorvathPage"].waitForInput(milliseconds); });

EM_JS(void, quorvath_page_file_closed, (const char* name, int length),
      { Module["quorvathPage"].fileClosed(UTF8ToString(name, length)); });

namespace quorvath::web::page {

void write(std::string_view bytes) {
  if (bytes.empty()) return;
  quorvath_page_write(bytes.data(), static_cast<int>(bytes.size()));
}

std::size_t takeInput(std::span<std::uint16_t> into) {
  return static_cast<std::size_t>(
      quorvath_page_take_input(into.data(), static_cast<int>(into.size())));
}

bool waitForInput(std::optional<double> milliseconds) {
  // A negative time stands for no limit in the page's call.
  return quorvath_page_wait_input(milliseconds ? std::max(0.0, *milliseconds) : -1.0) != 0;
}

void fileClosed(std::string_view name) {
  quorvath_page_file_closed(name.data(), static_cast<int>(name.size()));
}

double now() {
  return emscripten_get_now();
}

void sleep(double milliseconds) {
  emscripten_sleep(static_cast<unsigned>(std::ceil(std::max(0.0, milliseconds))));
}

}  // namespace quorvath::web::page
