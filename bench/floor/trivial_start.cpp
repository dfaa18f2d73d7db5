// The floor for start-up time: a C++ program that writes one screen line and waits for a key.
#include <iostream>
#include <string>

int main() {
  std::cout << "ready?" << std::flush;
  std::string line;
  std::getline(std::cin, line);
  return 0;
}
