# The built program run as a real process on its own Xvfb server; its print
# goes to a private CUPS scheduler (printing.cmake) through the module the
# program loads from its own folder.
find_package(X11 REQUIRED)

tarvole_test(tst_program_process
    SOURCES tst_program_process.cpp support/x11_session.cpp support/x11_session.h
    LIBS X11::X11 X11::Xtst tarvole_test_cups)
target_compile_definitions(tst_program_process PRIVATE
    TARVOLE_PROGRAM="$<TARGET_FILE:tarvole>"
    TARVOLE_PRINT_MODULE_FILE="$<TARGET_FILE_NAME:tarvole_print_service>")
add_dependencies(tst_program_process tarvole tarvole_print_service)
set_tests_properties(tst_program_process PROPERTIES TIMEOUT 120)
