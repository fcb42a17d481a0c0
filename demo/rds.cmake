# RDS group sequences without Qt: the built-in demo programs and loading sequence files.
# Included by the demo's CMakeLists.txt; paths are relative to this file.

add_library(rds_sequences STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/rds/demo_programs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/rds/open_failure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/rds/program_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/rds/sequence_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/rds/sequence_length.cpp
)
target_include_directories(rds_sequences PUBLIC ${CMAKE_CURRENT_LIST_DIR}/src)
target_compile_features(rds_sequences PUBLIC cxx_std_20)

add_executable(rds_sequences_tests
  ${CMAKE_CURRENT_LIST_DIR}/tests/rds/block_code.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/rds/demo_programs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/rds/flock_fault.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/rds/open_failure_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/rds/program_name_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/rds/sequence_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/rds/sequence_length_test.cpp
)
target_link_libraries(rds_sequences_tests PRIVATE rds_sequences GTest::gtest GTest::gtest_main)
# flock() of the loader goes through flock_fault.cpp.
target_link_options(rds_sequences_tests PRIVATE -Wl,--wrap=flock)
gtest_discover_tests(rds_sequences_tests)
