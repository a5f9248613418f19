# The Debian package of the suite, made by `cpack -G DEB` in the build folder:
# the installation of `cmake --install` with the libraries it needs found by
# dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME ${ORB_SUITE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orb Tale developers")
set(CPACK_PACKAGE_CONTACT "The Orb Tale developers <orb-tale@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text adventure (quest) player and editor")
set(CPACK_PACKAGE_DESCRIPTION
    "ORB plays text adventure games (quests): the description of each place, the
things the player carries, the actions to choose and a command line. Games
written for the classic Windows player run unchanged, with their sounds,
music, pictures and VBScript declarations. Kiln writes the games: locations,
their code and actions, keyword help, find, a check of the game's code and a
test run in the player; with its command line it exports games as text for
version control. orb-text plays games on a terminal and runs scripted
walkthroughs.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# MIDI music needs a General MIDI sound font; Qt's own buttons and dialogs
# speak the user's language with Qt's translations; "Помощь" and the file
# association need the desktop's tools.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fluid-soundfont-gm, qt6-translations-l10n, xdg-utils")

include(CPack)
