# What `cmake --install` puts in place, and the Debian package made of the same files
# (`cpack -G DEB` in the build directory):
#   bin/veldaru, bin/veldaru-radio-sim (the simulated radio, built as radio-sim)
#   share/man/man1/veldaru.1.gz, share/man/man1/veldaru-radio-sim.1.gz
#   share/bash-completion/completions/veldaru, veldaru-radio-sim (the same file)
#   share/doc/veldaru/README.md, copyright, changelog.gz
include(GNUInstallDirs)

# The package carries the project's version, which --version gives too
# (scripts/check_install.sh checks that they agree).

install(TARGETS veldaru RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The simulated radio keeps its short name in the build directory; installed beside the
# program it is named after it. install(TARGETS) strips it when asked (--strip, CPack).
install(TARGETS radio-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(RENAME \"\${bin}/radio-sim\" \"\${bin}/veldaru-radio-sim\")
  message(STATUS \"Renamed: \${bin}/veldaru-radio-sim\")
")

# Manual pages and the changelog compressed as Debian installs them (gzip -n: no name or
# time stamp, so that the same page gives the same bytes).
set(VELDARU_COMPRESSED "")
foreach(source man/veldaru.1 man/veldaru-radio-sim.1 packaging/changelog)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed
                     COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/${source} > ${compressed}
                     DEPENDS ${CMAKE_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND VELDARU_COMPRESSED ${compressed})
endforeach()
add_custom_target(veldaru_compressed ALL DEPENDS ${VELDARU_COMPRESSED})
install(FILES ${CMAKE_BINARY_DIR}/compressed/veldaru.1.gz
              ${CMAKE_BINARY_DIR}/compressed/veldaru-radio-sim.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# bash-completion loads a command's completion from the file of its name.
foreach(command veldaru veldaru-radio-sim)
  install(FILES ${CMAKE_SOURCE_DIR}/completion/veldaru
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${command})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright
              ${CMAKE_BINARY_DIR}/compressed/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(VELDARU_PACKAGE_MAINTAINER "VELDARU/V developers <veldaru@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldaru)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "programming application for ZQ118 and WM5270 two-way radios")
# The Description field: the summary, then these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A full-screen terminal program with which a radio technician prepares the
programming data of the ZQ118 and WM5270 land-mobile two-way radios (UHF and
VHF): groups, channels, squelch tones, timers, DTMF and ANI settings. It keeps
the data in data files, prints it through CUPS, and writes it into the radio or
reads it back over a serial cable. Commands of its command line make memory
images, reports and comparisons, and program a fleet without a terminal.
veldaru-radio-sim is a simulated radio on a pseudo-terminal, to try it without
a radio.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # veldaru_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELDARU_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages, from the binaries (dpkg-shlibdeps, of dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
include(CPack)
