# How `cmake --install` lays the project out as a Linux program: the programs in bin, the
# driver and our VISA library as versioned shared libraries in the project's own library folder
# (lib/<multiarch>/k2260), where the program finds them through its RPATH and its own library
# search. Our VISA keeps its own name, so it never stands in for a vendor's libvisa.so.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(K2260_INSTALL_LIBRARYDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/k2260)
else()
  set(K2260_INSTALL_LIBRARYDIR ${CMAKE_INSTALL_LIBDIR}/k2260)
endif()
set(K2260_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/k2260)
file(RELATIVE_PATH k2260_libraries_from_programs /${CMAKE_INSTALL_BINDIR}
     /${K2260_INSTALL_LIBRARYDIR})

set_target_properties(kvx2260 k2260visa PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
target_compile_definitions(k2260_dynlib PRIVATE
  K2260_LIBRARIES_FROM_PROGRAM="${k2260_libraries_from_programs}")
install(TARGETS kvx2260 k2260visa LIBRARY DESTINATION ${K2260_INSTALL_LIBRARYDIR})
install(FILES ${PROJECT_SOURCE_DIR}/src/driver/kvx2260.h ${PROJECT_SOURCE_DIR}/src/visa/visatype.h
              ${PROJECT_SOURCE_DIR}/src/visa/visa.h
        DESTINATION ${K2260_INSTALL_INCLUDEDIR})
# The pkg-config file names the prefix relative to its own folder, so it holds wherever the tree
# is installed or unpacked (cpack installs to another prefix than the configured one).
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(k2260_pkgconfig_dir lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig)
else()
  set(k2260_pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
file(RELATIVE_PATH K2260_PREFIX_FROM_PKGCONFIG /${k2260_pkgconfig_dir} /x)
get_filename_component(K2260_PREFIX_FROM_PKGCONFIG ${K2260_PREFIX_FROM_PKGCONFIG} DIRECTORY)
foreach(library kvx2260 k2260visa)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${library}.pc.in
                 ${PROJECT_BINARY_DIR}/packaging/${library}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${library}.pc DESTINATION ${k2260_pkgconfig_dir})
endforeach()
# The same for programs built against the build tree (the examples' tests): headers from the
# sources, the library where the build puts it.
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/packaging/uninstalled/k2260visa.pc CONTENT
"Name: k2260visa
Description: The K2260 project's VISA library, in its build tree
Version: ${PROJECT_VERSION}
Cflags: -I${PROJECT_SOURCE_DIR}/src/visa
Libs: -L$<TARGET_FILE_DIR:k2260visa> -Wl,-rpath,$<TARGET_FILE_DIR:k2260visa> -lk2260visa
")

foreach(program k2260-sfp k2260-sim)
  if(TARGET ${program})
    target_compile_definitions(${program} PRIVATE K2260_VERSION="${PROJECT_VERSION}")
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
if(TARGET k2260-sfp)
  set_target_properties(k2260-sfp PROPERTIES
    INSTALL_RPATH "$ORIGIN/${k2260_libraries_from_programs}")
endif()
