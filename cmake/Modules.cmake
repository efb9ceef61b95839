# Builds modules/NAME.so, not yet signed, from the sources that follow. One of them holds ORDWYN_MODULE.
# It is a shared library with a soname, so that a plug-in which links to the player finds the loaded copy.
function(add_module NAME)
    add_library(${NAME} SHARED ${ARGN})
    set_target_properties(${NAME} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/modules)
    target_link_libraries(${NAME} PRIVATE runtime)
    target_link_options(${NAME} PRIVATE $<$<CXX_COMPILER_ID:GNU>:LINKER:--no-undefined>)
endfunction()
