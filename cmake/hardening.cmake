# The Linux program's hardening, as Debian builds its own packages, for everything the program
# is linked from: position-independent, stack protector, fortified C library calls, and full
# RELRO (the GOT made read-only once loaded, which needs every symbol bound at load: -z now).
# Left out under the sanitizers and the fuzzer, whose instrumentation these get in the way of.
# Included by the top-level CMakeLists.txt for the POSIX host, before its libraries.

if(NOT QUORVATH_SANITIZE AND NOT QUORVATH_FUZZ)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong)
  # Fortified calls need the optimizer: a Debug build would only be warned about them.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
