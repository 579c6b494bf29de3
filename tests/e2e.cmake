# The built program run as a real process on its own Xvfb server.
find_package(X11 REQUIRED)

tarvole_test(tst_program_process
    SOURCES tst_program_process.cpp support/x11_session.cpp support/x11_session.h
    LIBS X11::X11 X11::Xtst)
target_include_directories(tst_program_process PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_compile_definitions(tst_program_process PRIVATE TARVOLE_PROGRAM="$<TARGET_FILE:tarvole>")
add_dependencies(tst_program_process tarvole)
set_tests_properties(tst_program_process PROPERTIES TIMEOUT 120)
