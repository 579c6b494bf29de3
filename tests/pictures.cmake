# Tests of the painted pictures, the program icon and the Windows resources,
# one program a picture. They read the images the build painted: through the
# resources linked in, and the originals the program does not carry from the
# images folder.

add_library(tarvole_test_pictures INTERFACE support/picture_resources.h support/little_endian.h)
target_link_libraries(tarvole_test_pictures INTERFACE Qt6::Gui Qt6::Test tarvole_resources)
target_compile_definitions(tarvole_test_pictures INTERFACE TARVOLE_IMAGES_DIR="${TARVOLE_IMAGES_DIR}")

tarvole_test(tst_calculator_picture SOURCES tst_calculator_picture.cpp LIBS tarvole_test_pictures)
tarvole_test(tst_explanatory_picture SOURCES tst_explanatory_picture.cpp LIBS tarvole_test_pictures)
tarvole_test(tst_start_picture SOURCES tst_start_picture.cpp LIBS tarvole_test_pictures)
tarvole_test(tst_program_icon SOURCES tst_program_icon.cpp LIBS tarvole_test_pictures)

find_program(TARVOLE_WINDRES x86_64-w64-mingw32-windres)
tarvole_test(tst_program_file_resources SOURCES tst_program_file_resources.cpp support/little_endian.h
    LIBS Qt6::Core tarvole_resources)
target_compile_definitions(tst_program_file_resources PRIVATE
    TARVOLE_WINDRES="${TARVOLE_WINDRES}"
    TARVOLE_PREPROCESSOR="${CMAKE_CXX_COMPILER}"
    TARVOLE_RC_FILE="${PROJECT_SOURCE_DIR}/resources/tarvole.rc"
    TARVOLE_IMAGES_DIR="${TARVOLE_IMAGES_DIR}")
