# Where `cmake --install` puts things, and how installed programs find the library.
#
# On a multiarch system (Debian and its derivatives) the library goes to lib/<triplet> under
# every prefix, as Debian's own packages and /usr/local installs do; the loader, pkg-config
# and find_package all look there. Elsewhere GNUInstallDirs decides.
# A build tree configured before this rule existed holds GNUInstallDirs' plain "lib"
# default; that is replaced once. A value given on the command line is kept.
if(CMAKE_LIBRARY_ARCHITECTURE)
  get_property(kt_libdir_help CACHE CMAKE_INSTALL_LIBDIR PROPERTY HELPSTRING)
  if(NOT DEFINED CMAKE_INSTALL_LIBDIR
     OR (NOT KT_LIBDIR_CHOSEN AND CMAKE_INSTALL_LIBDIR STREQUAL "lib"
         AND kt_libdir_help STREQUAL "Object code libraries (lib)"))
    set(CMAKE_INSTALL_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}" CACHE PATH
        "Object code libraries (lib/${CMAKE_LIBRARY_ARCHITECTURE})" FORCE)
  endif()
  set(KT_LIBDIR_CHOSEN ON CACHE INTERNAL "CMAKE_INSTALL_LIBDIR has been set up")
  unset(kt_libdir_help)
endif()
include(GNUInstallDirs)

# Installed programs find the library relative to themselves ($ORIGIN/../lib/<triplet>), so a
# tree installed under any prefix or unpacked anywhere works without LD_LIBRARY_PATH, and no
# path into the build tree survives the installation. Targets created after this point get
# it; the library itself needs none.
file(RELATIVE_PATH kt_bin_to_lib "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}")
set(CMAKE_INSTALL_RPATH "$ORIGIN/${kt_bin_to_lib}")
unset(kt_bin_to_lib)

# Install components: runtime (the shared object), development (header, link, pkg-config and
# CMake files), tools (simulator, command-line tool, their man pages and shell completions),
# program (the desktop program with its desktop file, icons, metainfo and man page), python
# (the Python module).
