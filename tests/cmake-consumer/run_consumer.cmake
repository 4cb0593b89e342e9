# Driven by CTest: install, configure the outside project, build it, run it.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
  set(LAST_OUTPUT "${out}" PARENT_SCOPE)
endfunction()

# Runs the example host on a blur build. With its radius of 5 pixels the blur makes both pixels
# of the host's 2x1 frame (200,100,50 and 10,20,30, opaque) their mean, to the nearest level.
function(render_blurred host plugin)
  run(${host} ${plugin})
  if(NOT LAST_OUTPUT MATCHES "\nout 105  60  40 255\n")
    message(FATAL_ERROR "${host} ${plugin} did not blur the frame:\n${LAST_OUTPUT}")
  endif()
  message(STATUS "${LAST_OUTPUT}")
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The CMake package: the example host.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -DEXAMPLE_HOST=${EXAMPLE_HOST}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)

# pkg-config: the same host compiled by hand.
set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
execute_process(COMMAND pkg-config --cflags --libs ulk OUTPUT_VARIABLE flags
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know ulk")
endif()
execute_process(COMMAND pkg-config --variable=plugindir ulk OUTPUT_VARIABLE plugindir
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REAL_PATH "${plugindir}" plugindir)
if(NOT plugindir STREQUAL "${prefix}/lib/ulk/plugins")
  message(FATAL_ERROR "plugindir is '${plugindir}'")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${CXX} -std=c++17 ${EXAMPLE_HOST} -o ${WORK_DIR}/pc_host ${flags}
    -Wl,-rpath,${prefix}/lib -ldl)

# A sample copied out of the tree: its own CMakeLists.txt against the package...
set(sample ${WORK_DIR}/blur)
file(COPY ${SAMPLE_DIR}/ DESTINATION ${sample})
run(${CMAKE_COMMAND} -S ${sample} -B ${sample}/build
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${sample}/build)
file(GLOB_RECURSE built ${sample}/build/blur.so)
if(NOT built)
  message(FATAL_ERROR "the copied sample did not build blur.so")
endif()
render_blurred(${WORK_DIR}/pc_host ${built})
# ...and by hand with pkg-config's flags, as the README shows.
run(${CXX} -std=c++17 -shared -fPIC -fvisibility=hidden ${sample}/blur.cpp -o ${WORK_DIR}/pc_blur.so
    ${flags} -Wl,-rpath,${prefix}/lib)
render_blurred(${WORK_DIR}/build/consumer_host ${WORK_DIR}/pc_blur.so)
