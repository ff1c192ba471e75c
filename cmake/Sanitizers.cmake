# One switch turns on ASan+UBSan (or TSan) for every target of the build.
if(TOLVA_SANITIZE AND TOLVA_TSAN)
  message(FATAL_ERROR "TOLVA_SANITIZE and TOLVA_TSAN cannot be combined")
endif()
# A sanitizer report needs only functions and line tables: full debug information would make
# every object several times larger and every test program's link slower. At -O1 the sanitizers
# check the same accesses and the build takes about 30 % less than at -O2.
if(TOLVA_SANITIZE OR TOLVA_TSAN)
  add_compile_options(-g1 -O1)
endif()
# The window tests and the training run in the optimised build only (scripts/test): a sanitizer
# build leaves out the programs only they use, or builds them only when asked.
if(TOLVA_SANITIZE OR TOLVA_TSAN)
  set(TOLVA_SANITIZED ON)
else()
  set(TOLVA_SANITIZED OFF)
endif()
if(TOLVA_SANITIZE)
  # JUCE's FLAC and WAV codecs left-shift negative samples (defined behaviour from C++20 on).
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=shift-base -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # The programs are linked at a fixed address: the sanitizers' descriptors of every check hold
  # millions of pointers, which a position-independent program fixes up each time it starts,
  # and that was half of a short test's time.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()
if(TOLVA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(TOLVA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "TOLVA_FUZZ needs clang; the fuzz targets are not built")
    set(TOLVA_FUZZ OFF)
  else()
    # Every object gets libFuzzer's coverage; only the fuzz targets link its driver.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
