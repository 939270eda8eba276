# SPDX-License-Identifier: GPL-3.0-or-later
# The tests on Windows, run under Wine by ctest through CMAKE_CROSSCOMPILING_EMULATOR.

# Widget tests on the offscreen platform, linked in as Qt is static. There it draws with FreeType
# from one font folder, the Liberation fonts the Linux runs use, so both check the same layout.
qt_import_plugins(tavelo_gui_tests INCLUDE Qt6::QOffscreenIntegrationPlugin)
qt_import_plugins(tavelo_soak_tests INCLUDE Qt6::QOffscreenIntegrationPlugin)
# Qt's messages go to stderr, as on Linux, where the tests read them, rather than to the
# debugger's output, which Qt picks when it sees no console, as under Wine.
get_property(offscreen_tests DIRECTORY PROPERTY TESTS)
set_property(TEST ${offscreen_tests} APPEND PROPERTY ENVIRONMENT
    "QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/liberation" "QT_FORCE_STDERR_LOGGING=1")
# Wine is slower: the short soak is a few thousand events in each locale.
set_property(TEST soak_point soak_comma APPEND PROPERTY ENVIRONMENT "TAVELO_SOAK_EVENTS=3000")

# Not passing under Wine yet, and left out by name: the meal sheet's tests that need Linux. They
# read the PDF back with poppler-utils' programs, take the Documents folder from HOME, make
# folders unwritable with Unix permissions and expect Qt's own print dialog, where Windows has its
# native one. Printing on Windows is still to come.
set(left_out
    MealPdfTest.* MealActionsTest.CtrlPOpensThePrintDialog
    MealActionsTest.PrintingToAFileProposesRepasPdfInTheDocuments
    FrenchDialogsTest.ThePrintDialogWithItsOptions
    SaveTest.AFolderThatTakesNoFileShowsAFrenchMessageAndLeavesNoFile
    SaveTest.OffersRepasPdfInTheDocumentsAndWritesThePathChosen)
list(JOIN left_out ":" left_out)
set_property(TEST gui_point gui_comma APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${left_out}")

# The real windows platform, under Wine on a private Xvfb with no window manager, with the font
# engine the program chooses.
add_executable(tavelo_windows_tests
    ${CMAKE_CURRENT_LIST_DIR}/native_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/native_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/look_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/program_test.cpp
    gui_main.cpp
)
target_include_directories(tavelo_windows_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tavelo_windows_tests PRIVATE tavelo_gui Qt6::Test GTest::gtest)
# Wine sees the Linux root as drive Z:.
target_compile_definitions(tavelo_windows_tests PRIVATE TAVELO_BINARY="Z:$<TARGET_FILE:tavelo>"
    TAVELO_PIXELS="Z:${PROJECT_SOURCE_DIR}/tests/desktop/pixels")
add_dependencies(tavelo_windows_tests tavelo)
foreach(locale IN ITEMS "point;C.UTF-8;." "comma;fr_FR.UTF-8;,")
    list(GET locale 0 name)
    list(GET locale 1 lang)
    list(GET locale 2 separator)
    tavelo_add_test(windows_platform_${name} LABELS windows TIMEOUT 120
        NEEDS xvfb-run:xvfb xauth:xauth
        COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" ${CMAKE_CROSSCOMPILING_EMULATOR}
            $<TARGET_FILE:tavelo_windows_tests>
        ENVIRONMENT QT_QPA_PLATFORM=windows:fontengine=freetype LC_ALL= LC_NUMERIC= LANG=${lang}
            TAVELO_EXPECT_SEPARATOR=${separator})
endforeach()

# Every caption wraps and fits in the fonts the windows platform finds, as on Linux.
tavelo_add_test(windows_platform_fonts LABELS windows TIMEOUT 120 NEEDS xvfb-run:xvfb xauth:xauth
    COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" ${CMAKE_CROSSCOMPILING_EMULATOR}
        $<TARGET_FILE:tavelo_gui_tests>
        --gtest_filter=Form1Test.LongNamesWrapInsideTheirButtons:Form2Test.TextsFitTheirLinesInTheStandInFonts
    ENVIRONMENT QT_QPA_PLATFORM=windows:fontengine=freetype LANG=C.UTF-8)

# Under a window manager: the modal equivalents window stays above the menu window.
tavelo_add_test(windows_modal_above LABELS windows TIMEOUT 120
    NEEDS xvfb-run:xvfb xauth:xauth openbox:openbox xdotool:xdotool xprop:x11-utils
    COMMAND xvfb-run -a -s "-screen 0 1280x1024x24"
        bash ${CMAKE_CURRENT_LIST_DIR}/modal_above_test.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
        $<TARGET_FILE:tavelo>
    ENVIRONMENT LANG=C.UTF-8)

# The NSIS installer, the MSI and the portable archive, from this tree.
tavelo_add_test(windows_packages LABELS windows packaging TIMEOUT 600
    NEEDS xvfb-run:xvfb xauth:xauth xwininfo:x11-utils makensis:nsis wixl:wixl msiinfo:msitools
        wrestool:icoutils
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/windows_packages_test.sh
        ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/windows_packages ${PROJECT_VERSION}
        ${PROJECT_SOURCE_DIR})
