# Printing on a real CUPS scheduler that the test starts for itself.

# The private scheduler with cups-pdf queues, for every test that prints.
add_library(tarvole_test_cups STATIC support/cups_scheduler.cpp support/cups_scheduler.h
            support/printed_page.cpp support/printed_page.h)
target_include_directories(tarvole_test_cups PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tarvole_test_cups PUBLIC Qt6::Core Qt6::Gui Qt6::Test)

# The print service's own code, linked directly.
tarvole_test(tst_print_service SOURCES tst_print_service.cpp
             LIBS tarvole_print_service_code tarvole_test_cups Qt6::Widgets)
# Each print waits for the scheduler and the cups-pdf backend. Where the
# scheduler cannot run (not root), the whole test skips, and CTest says so.
set_tests_properties(tst_print_service PROPERTIES
    TIMEOUT 120
    SKIP_REGULAR_EXPRESSION "SKIP +: TestPrintService::initTestCase\\(\\)")

# The print command of the calculator window, on the same kind of scheduler,
# through the print module as the program loads it: from the folder of the
# running program. The test runs from a folder of its own with a copy of the
# module, which one case takes away for a while.
tarvole_test(tst_print_command SOURCES tst_print_command.cpp
             LIBS tarvole_test_calculator_window tarvole_test_cups)
set_target_properties(tst_print_command PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/print_command)
add_custom_target(tst_print_command_module
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:tarvole_print_service> $<TARGET_FILE_DIR:tst_print_command>
    DEPENDS tarvole_print_service
    COMMENT "Copying the print module beside tst_print_command")
add_dependencies(tst_print_command tst_print_command_module)
target_compile_definitions(tst_print_command PRIVATE
    TARVOLE_PRINT_MODULE_FILE="$<TARGET_FILE_NAME:tarvole_print_service>")
set_tests_properties(tst_print_command PROPERTIES
    TIMEOUT 120
    SKIP_REGULAR_EXPRESSION "SKIP +: TestPrintCommand::initTestCase\\(\\)")

# See print_leaks.supp.
set_property(TEST tst_print_service tst_print_command APPEND PROPERTY
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/print_leaks.supp")
