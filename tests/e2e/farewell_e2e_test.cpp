// The real program ending through the farewell. With both streams redirected the typed bytes
// were all there before the pauses began, so the pauses run their full length (about ten
// seconds together) and the dots come unpaced.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/runs/redirected_run.h"

namespace quorvath::testing {
namespace {

// The cursor moves of the screen do not reach redirected output, so the listing follows "dir"
// on its line; the fit rule still counts 80 columns, which breaks the dots and "Bye-bye!".
const std::string farewellOutput =
    "Thank you for using this product.\r\n"
    "May be v4.0 if I find enough to add.\r\n"
    " \r\n"
    "Thanks to everone on the DragonLance Listserv \r\n"
    "for testing this product and for the suggestions.\r\n"
    "As much as I would like to thank each of you here,\r\n"
    "there's not enough room, but you know who you are.\r\n"
    "I couldn't have made this what it is without your help.\r\n"
    " \r\n"
    "Dropping to DOS to prep machine for program end...\r\n"
    "C:\\>dir Volume in drive C is unlabled\r\n"
    " Volume Serial Number is 2F5S-K381\r\n"
    " Directory of C:\\\r\n"
    "\r\n"
    ".              <DIR>        01-01-89  1:45p .\r\n"
    "..             <DIR>        01-01-89  1:45p ..\r\n"
    "         0 file(s)              0 bytes\r\n"
    "         2 dir(s)   9,547,618,917 bytes free\r\n"
    "\r\n"
    "C:\\>prep\r\n" +
    std::string(80, '.') + "\r\n" + std::string(80, '.') + "\r\n" + std::string(80, '.') + "\r\n" +
    std::string(75, ' ') + "\r\nBye-bye!\r\n";

TEST(FarewellRedirected, MenuChoice99EndsTheProgramWithBye) {
  TemporaryDirectory work;
  const RunResult run = runRedirected(work.path(), "99\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(run.output.ends_with("? \r\n" + farewellOutput)) << run.output;
  EXPECT_TRUE(std::filesystem::is_empty(work.path()));
}

}  // namespace
}  // namespace quorvath::testing
