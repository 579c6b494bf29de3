# Tests of the painted pictures, the program icon and the Windows resources,
# one program a picture. They read the images the build painted, through the
# resources linked in.

tarvole_test(tst_calculator_picture SOURCES tst_calculator_picture.cpp support/picture_resources.h
             LIBS Qt6::Gui tarvole_resources)
tarvole_test(tst_explanatory_picture SOURCES tst_explanatory_picture.cpp support/picture_resources.h
             LIBS Qt6::Gui tarvole_resources)
tarvole_test(tst_start_picture SOURCES tst_start_picture.cpp support/picture_resources.h
             LIBS Qt6::Gui tarvole_resources)
tarvole_test(tst_program_icon SOURCES tst_program_icon.cpp support/picture_resources.h
             LIBS Qt6::Gui tarvole_resources)

find_program(TARVOLE_WINDRES x86_64-w64-mingw32-windres)
tarvole_test(tst_program_file_resources SOURCES tst_program_file_resources.cpp support/little_endian.h
    LIBS Qt6::Core tarvole_resources)
target_compile_definitions(tst_program_file_resources PRIVATE
    TARVOLE_WINDRES="${TARVOLE_WINDRES}"
    TARVOLE_PREPROCESSOR="${CMAKE_CXX_COMPILER}"
    TARVOLE_RC_FILE="${PROJECT_SOURCE_DIR}/resources/tarvole.rc"
    TARVOLE_IMAGES_DIR="${TARVOLE_IMAGES_DIR}")
