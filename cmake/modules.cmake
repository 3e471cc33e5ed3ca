# The libraries of the source folders and the programs built from them.

skyrove_module(skyrove_engine DIRS engine LINK Threads::Threads CURL::libcurl OpenSSL::SSL
               OpenSSL::Crypto ${CMAKE_DL_LIBS})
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

skyrove_module(skyrove_common DIRS common LINK skyrove_engine)
# The screens call each other (the board hands over to the results panel, which returns to the
# lobby, which starts the board), so they are one library; the folders stay the structure.
skyrove_module(skyrove_screens DIRS board lobby popups LINK skyrove_common)
# Start-up sits above the screens: it names the first scene, so common/ need not know any.
skyrove_module(skyrove_app DIRS app LINK skyrove_screens)

add_subdirectory(tools/devserver)
add_subdirectory(tools/loopback)
add_subdirectory(host)
