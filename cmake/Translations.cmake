# The windows' texts through Qt's translations. The texts in the code are the
# program's own, Russian; translations/<program>_<language>.ts carry them in
# other languages (and the few English texts of the classic player in
# Russian). `cmake --build build --target orb_ui_lupdate` (kiln_ui_lupdate)
# brings the .ts files up to date with the code; the build turns each into a
# .qm file built into the windows' library (":/i18n/orb_ru.qm"). A new
# language is a new file, orb_de.ts, made by copying orb_ru.ts with its
# language changed.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

# The source files of `target`, as full paths.
function(orb_source_paths target out)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    list(TRANSFORM sources PREPEND ${folder}/)
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# `target`: the windows' library; `name`: the program's (orb). The texts come
# from the library's sources and from the windows both programs share.
function(orb_translations target name)
    orb_source_paths(${target} own)
    orb_source_paths(qt_common shared)
    file(GLOB languages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/${name}_*.ts)
    qt_add_translations(${target}
        TS_FILES ${languages}
        SOURCES ${own} ${shared}
        LUPDATE_OPTIONS -source-language ru_RU -no-obsolete -locations none
                        -tr-function-alias tr+=Tr)
endfunction()
