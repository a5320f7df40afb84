# The engine and its platform come as one static library per layer, each
# with an include root of its own: build/include/NAME/ holds links to the
# layer's headers under their paths in the tree ("tx/Cache.h"), and a library
# sees only its own root and the roots of what it links. A file that includes
# a header of a layer above it, or of one its library does not link, is not
# found. Installed, every public header lies under one include/tx/.

# tx_library(NAME SOURCES file... HEADERS file...), paths from the source root.
function(tx_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;HEADERS")
    add_library(${name} STATIC ${arg_SOURCES})
    set(root ${CMAKE_BINARY_DIR}/include/${name})
    # Made afresh: a header that moved to another layer leaves no link behind.
    file(REMOVE_RECURSE ${root})
    foreach(header IN LISTS arg_HEADERS)
        file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${header})
        get_filename_component(folder ${root}/${path} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${header} ${root}/${path} SYMBOLIC)
    endforeach()
    target_include_directories(${name} PUBLIC
        $<BUILD_INTERFACE:${root}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/tx>)
    # The headers need it, so whoever includes them gets it too.
    target_compile_features(${name} PUBLIC cxx_std_20)
endfunction()
