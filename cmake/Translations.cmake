# The windows' texts through Qt's translations. The texts in the code are the
# program's own, Russian; translations/<program>_<language>.ts carry them in
# other languages (and the few English texts of the classic player in
# Russian). `cmake --build build --target orb_ui_lupdate` (kiln_ui_lupdate)
# brings a .ts file up to date with the code; the build turns it into a .qm
# file built into the windows' library (":/i18n/orb_ru.qm").
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

# `name`: the program's (orb); `sources`: the files whose texts it shows.
function(orb_translations target name sources)
    qt_add_translations(${target}
        TS_FILES ${PROJECT_SOURCE_DIR}/translations/${name}_ru.ts
        SOURCES ${sources}
        LUPDATE_OPTIONS -source-language ru_RU -target-language ru_RU -no-obsolete -locations none
                        -tr-function-alias tr+=Tr)
endfunction()
