# Installation of the library and what consumers need to use it: the header, the link for
# the linker, a pkg-config file and a CMake package (find_package(rds_kt47200m 1.0) with the
# imported target rds_kt47200m::rds_kt47200m).
include(CMakePackageConfigHelpers)

# The header's version macros and the project's version must agree.
set(kt_header ${CMAKE_CURRENT_SOURCE_DIR}/include/rds_kt47200m.h)
foreach(part MAJOR MINOR PATCH)
  file(STRINGS ${kt_header} line REGEX "^#define KT_VERSION_${part} [0-9]+$")
  string(REGEX REPLACE "^.* " "" header_${part} "${line}")
  set(project_${part} "${PROJECT_VERSION_${part}}")
  if(project_${part} STREQUAL "")
    set(project_${part} 0)
  endif()
  if(NOT header_${part} STREQUAL project_${part})
    message(FATAL_ERROR "KT_VERSION_${part} in ${kt_header} is '${header_${part}}', but the "
                        "project's version is ${PROJECT_VERSION}: change both together.")
  endif()
endforeach()

install(TARGETS rds_kt47200m EXPORT rds_kt47200m_targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    COMPONENT runtime NAMELINK_COMPONENT development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES ${kt_header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)

# CMake package, relocatable: it finds the library relative to its own location.
set(kt_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/rds_kt47200m)
install(EXPORT rds_kt47200m_targets NAMESPACE rds_kt47200m::
  FILE rds_kt47200m-targets.cmake DESTINATION ${kt_cmake_dir} COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/rds_kt47200m-config.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/rds_kt47200m-config.cmake INSTALL_DESTINATION ${kt_cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/rds_kt47200m-config-version.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/rds_kt47200m-config.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/rds_kt47200m-config-version.cmake
  DESTINATION ${kt_cmake_dir} COMPONENT development)

# pkg-config file, written at install time so that its prefix is the one installed to
# (cmake --install --prefix, or a package's /usr), not the one configured.
install(CODE "
  set(kt_pc_template \"${PROJECT_SOURCE_DIR}/cmake/rds_kt47200m.pc.in\")
  set(kt_pc_libdir \"${CMAKE_INSTALL_LIBDIR}\")
  set(kt_pc_includedir \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(kt_pc_version \"${PROJECT_VERSION}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/install_pkg_config.cmake\")
" COMPONENT development)
