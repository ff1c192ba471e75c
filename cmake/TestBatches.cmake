# Under AddressSanitizer a test program's start and exit cost more than most of its tests (the
# leak check scans every check's descriptors at exit): the sanitizer pass runs each program's tests
# a few to a process, in the order the program lists them. A batch's output names each of its
# tests; a test that fails or leaks is found by running the batch's tests one by one.
set(tolva_batch_lister ${CMAKE_CURRENT_LIST_DIR}/TestBatchesList.cmake)

# tolva_batched_tests(target SIZE n [EXCLUDE regex] [ENVIRONMENT var=value...]
#                     [ENVIRONMENT_MODIFICATION op...])
# Lists the program's tests just before ctest runs them, as a listing at build time would, and
# registers one test per batch of SIZE, named "<target>/<n>". Tests matching EXCLUDE are left out.
function(tolva_batched_tests target)
  cmake_parse_arguments(arg "" "SIZE;EXCLUDE" "ENVIRONMENT;ENVIRONMENT_MODIFICATION" ${ARGN})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(batch_target [==[${target}]==])
set(batch_program [==[$<TARGET_FILE:${target}>]==])
set(batch_list [==[${list_file}]==])
set(batch_directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(batch_size [==[${arg_SIZE}]==])
set(batch_exclude [==[${arg_EXCLUDE}]==])
set(batch_environment [==[${arg_ENVIRONMENT}]==])
set(batch_environment_modification [==[${arg_ENVIRONMENT_MODIFICATION}]==])
include([==[${tolva_batch_lister}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
