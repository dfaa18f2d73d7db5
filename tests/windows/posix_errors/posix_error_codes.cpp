// Built for and run on the build machine, not on Windows: writes what the POSIX host's errno
// table makes of each errno, as a header the Windows tests compare the Windows error table with.
//   posix_error_codes OUTPUT.h

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>

#include "posix_files/errno_map.h"

namespace {

struct Named {
  const char* name;
  int value;
};

// The errno values a file's calls give, by the names the Windows tests know them by.
constexpr Named errnoValues[] = {
    {"EPERM", EPERM},
    {"ENOENT", ENOENT},
    {"EIO", EIO},
    {"ENXIO", ENXIO},
    {"EAGAIN", EAGAIN},
    {"ENOMEM", ENOMEM},
    {"EACCES", EACCES},
    {"EBUSY", EBUSY},
    {"ENODEV", ENODEV},
    {"ENOTDIR", ENOTDIR},
    {"EISDIR", EISDIR},
    {"EINVAL", EINVAL},
    {"ENFILE", ENFILE},
    {"EMFILE", EMFILE},
    {"ETXTBSY", ETXTBSY},
    {"EFBIG", EFBIG},
    {"ENOSPC", ENOSPC},
    {"EROFS", EROFS},
    {"ENAMETOOLONG", ENAMETOOLONG},
    {"ELOOP", ELOOP},
    {"ENODATA", ENODATA},
    {"ENOLINK", ENOLINK},
    {"EBADMSG", EBADMSG},
    {"EILSEQ", EILSEQ},
    {"ENOTCONN", ENOTCONN},
    {"ESHUTDOWN", ESHUTDOWN},
    {"ETIMEDOUT", ETIMEDOUT},
    {"ESTALE", ESTALE},
    {"EUCLEAN", EUCLEAN},
    {"EREMOTEIO", EREMOTEIO},
    {"EDQUOT", EDQUOT},
    {"ENOMEDIUM", ENOMEDIUM},
    {"EMEDIUMTYPE", EMEDIUMTYPE},
};

// Beyond every errno Linux has.
constexpr int errnoLimit = 4096;

int codeOf(int errnoValue) {
  return static_cast<int>(quorvath::posix_files::errorCodeFor(errnoValue));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: posix_error_codes OUTPUT.h\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "#pragma once\n"
         "// Written at build time by posix_error_codes.cpp from the POSIX host's errno table.\n\n"
         "#include <string_view>\n\n"
         "namespace quorvath::windows::posix_errors {\n\n"
         "struct ErrnoCode {\n  std::string_view errnoName;\n  int code;\n};\n\n"
         "// The failure code of each errno.\n"
         "inline constexpr ErrnoCode codeOfErrno[] = {\n";
  for (const Named& e : errnoValues) {
    out << "    {\"" << e.name << "\", " << codeOf(e.value) << "},\n";
  }
  std::set<int> reachable;
  for (int value = 0; value < errnoLimit; ++value) reachable.insert(codeOf(value));
  out << "};\n\n"
         "// Every failure code the table gives for some errno.\n"
         "inline constexpr int reachableCodes[] = {";
  const char* separator = "";
  for (const int code : reachable) {
    out << separator << code;
    separator = ", ";
  }
  out << "};\n\n}  // namespace quorvath::windows::posix_errors\n";
  out.close();
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
