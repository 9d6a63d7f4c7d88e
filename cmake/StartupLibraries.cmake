# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DPROGRAM=<executable> -P StartupLibraries.cmake
# Fails when the program itself needs a Qt module that only its loaded-when-needed parts
# (src/platform/Modules.h) or plugins should bring in: every start would load it.
execute_process(COMMAND readelf -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "readelf could not read ${PROGRAM}")
endif()
foreach(module Qt6Sql Qt6PrintSupport Qt6Svg)
    if(dynamic MATCHES "NEEDED[^\n]*lib${module}\\.so")
        message(FATAL_ERROR "${PROGRAM} loads lib${module} at every start")
    endif()
endforeach()
