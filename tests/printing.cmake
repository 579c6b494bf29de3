# Printing on a real CUPS scheduler that the test starts for itself.

# The private scheduler with cups-pdf queues, for every test that prints.
add_library(tarvole_test_cups STATIC support/cups_scheduler.cpp support/cups_scheduler.h
            support/printed_page.cpp support/printed_page.h)
target_include_directories(tarvole_test_cups PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tarvole_test_cups PUBLIC Qt6::Core Qt6::Gui)

tarvole_test(tst_print_window SOURCES tst_print_window.cpp LIBS tarvole_platform tarvole_test_cups Qt6::Widgets)
# Each print waits for the scheduler and the cups-pdf backend. Where the
# scheduler cannot run (not root), the whole test skips, and CTest says so.
set_tests_properties(tst_print_window PROPERTIES
    TIMEOUT 120
    SKIP_REGULAR_EXPRESSION "SKIP +: TestPrintWindow::initTestCase\\(\\)")

# The print command of the calculator window, on the same kind of scheduler.
tarvole_test(tst_print_command SOURCES tst_print_command.cpp support/message_boxes.h
             LIBS tarvole_calculator tarvole_test_cups)
set_tests_properties(tst_print_command PROPERTIES
    TIMEOUT 120
    SKIP_REGULAR_EXPRESSION "SKIP +: TestPrintCommand::initTestCase\\(\\)")
