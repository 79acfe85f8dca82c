# Configures and builds the web tree for the web tests: cmake -P with
# SOURCE, BINARY and EMCMAKE.
execute_process(COMMAND ${EMCMAKE} ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY}
                        -DVUK_WEB_TEST_PAGES=ON -DVUK_WERROR=ON COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} -j 4 COMMAND_ERROR_IS_FATAL ANY)
