# A program's manual page from its --help, gzipped as Debian keeps them:
#   cmake -DPROGRAM=path -DSECTION=6 -DNAME=summary -DVERSION=v
#         -DDESCRIPTION=file -DOUTPUT=page.6.gz -P ManualPage.cmake
# PROGRAM is started by the name the page is for (a link of that name).
# The usage's lines, "Usage: NAME ..." and the forms below it, make the
# synopsis; DESCRIPTION's paragraphs (parted by empty lines) the description;
# help2man the rest.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${PROGRAM} --help failed: ${failed}")
endif()
get_filename_component(command ${PROGRAM} NAME)

# roff: a backslash and a leading dot or quote are its own.
function(roff text out)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(rest "")
set(inside FALSE)
foreach(line IN LISTS lines)
    set(form "")
    if(line MATCHES "^Usage: ${command}( (.*))?$")
        set(form "${CMAKE_MATCH_2}")
        set(inside TRUE)
    elseif(inside AND line MATCHES "^ +${command}( (.*))?$")
        set(form "${CMAKE_MATCH_2}")
    else()
        set(inside FALSE)
    endif()
    if(inside)
        roff("${form}" form)
        string(APPEND synopsis ".B ${command}\n${form}\n.br\n")
    else()
        string(APPEND rest "${line}\n")
    endif()
endforeach()
if(synopsis STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} --help has no \"Usage: ${command}\" line")
endif()

file(READ ${DESCRIPTION} description)
string(REGEX REPLACE "\n[ \t]*\n[ \t\n]*" "\n.PP\n" description "${description}")
string(STRIP "${description}" description)
roff("${description}" description)
string(REPLACE "\\&.PP" ".PP" description "${description}")
string(REPLACE "\n\\&.PP\n" "\n.PP\n" description "${description}")

# help2man reads the options from a stand-in of the program's name, which
# prints the help without the usage the synopsis now holds.
string(REGEX REPLACE "\\.gz$" "" page ${OUTPUT})
set(stand_in ${page}.d/${command})
file(WRITE ${page}.d/help.txt "${rest}")
file(WRITE ${stand_in} "#!/bin/sh\nexec cat '${page}.d/help.txt'\n")
file(CHMOD ${stand_in} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE ${page}.include "[SYNOPSIS]\n${synopsis}\n[DESCRIPTION]\n${description}\n")
execute_process(COMMAND help2man --no-info --section=${SECTION} --name=${NAME} --version-string=${VERSION}
        --include=${page}.include --output=${page} ${stand_in}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "help2man failed on ${PROGRAM}")
endif()
execute_process(COMMAND gzip -9nf ${page} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "gzip failed on ${page}")
endif()
