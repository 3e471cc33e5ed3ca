# The libraries of the source folders and the programs built from them.

skyrove_module(skyrove_engine engine Threads::Threads CURL::libcurl OpenSSL::SSL OpenSSL::Crypto
               ${CMAKE_DL_LIBS})
target_compile_definitions(skyrove_engine PUBLIC BOOST_ASIO_NO_DEPRECATED)
target_compile_definitions(skyrove_engine PRIVATE SKYROVE_RES_DIR="${SKYROVE_RES_DIR}")
# jni.h of the JDK: the engine's JNI support is built against the standard header.
# The JDK 17 of the machine (Debian names its folder after the architecture).
file(GLOB jdk_candidates /usr/lib/jvm/java-17-openjdk-*)
set(jdk_default /usr/lib/jvm/java-17-openjdk-amd64)
if(jdk_candidates)
  list(GET jdk_candidates 0 jdk_default)
endif()
set(SKYROVE_JDK_HOME ${jdk_default} CACHE PATH "JDK with jni.h, javac, libjvm")
target_include_directories(skyrove_engine SYSTEM PUBLIC ${SKYROVE_JDK_HOME}/include
                           ${SKYROVE_JDK_HOME}/include/linux)

skyrove_module(skyrove_common common skyrove_engine)
skyrove_module(skyrove_board board skyrove_common)
skyrove_module(skyrove_lobby lobby skyrove_board skyrove_common)
skyrove_module(skyrove_popups popups skyrove_lobby skyrove_board skyrove_common)

add_subdirectory(tools/devserver)
add_subdirectory(host)
