# The browser build (emcmake): the framework and the game compiled to WebAssembly, linked with
# SDL2, SDL2_mixer, FreeType, libpng and FFmpeg's clip libraries built for the browser by web.sh
# into QEL_WEB_PREFIX.
# No tools, tests or packaging here: web.sh builds the data with the native tools, and the site
# around the page with web/build_site.py; the page streams the data in (web/stream_loader.js).
set(QEL_WEB_PREFIX "" CACHE PATH "Where web.sh installed the libraries built for the browser")
if(NOT QEL_WEB_PREFIX)
  message(FATAL_ERROR "QEL_WEB_PREFIX is not set: build the browser version through ./web.sh")
endif()

# The page's code is compiled for size as it is linked: a smaller download before the first picture.
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
# The host throws HostQuit through nested waits, so exceptions stay on.
add_compile_options(-fexceptions)
set(_web_include ${QEL_WEB_PREFIX}/include ${QEL_WEB_PREFIX}/include/SDL2 ${QEL_WEB_PREFIX}/include/freetype2)
set(_web_libs ${QEL_WEB_PREFIX}/lib/libSDL2_mixer.a ${QEL_WEB_PREFIX}/lib/libSDL2.a
              ${QEL_WEB_PREFIX}/lib/libfreetype.a ${QEL_WEB_PREFIX}/lib/libpng16.a
              ${QEL_WEB_PREFIX}/lib/libavformat.a ${QEL_WEB_PREFIX}/lib/libavcodec.a
              ${QEL_WEB_PREFIX}/lib/libswscale.a ${QEL_WEB_PREFIX}/lib/libavutil.a ${QEL_WEB_PREFIX}/lib/libz.a)

set(QEL_SUBSYSTEMS core image compositor anim audio app util platform)
set(_qel_objects)
foreach(sub ${QEL_SUBSYSTEMS})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/qel/${sub}/*.cpp)
  add_library(qel_${sub} OBJECT ${_src})
  target_include_directories(qel_${sub} PUBLIC ${CMAKE_SOURCE_DIR} ${_web_include})
  list(APPEND _qel_objects $<TARGET_OBJECTS:qel_${sub}>)
endforeach()
add_library(qel STATIC ${_qel_objects})
target_include_directories(qel PUBLIC ${CMAKE_SOURCE_DIR} ${_web_include})

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX ".*/game/shell/main\\.cpp$")
add_library(gamecore STATIC ${GAME_SOURCES})
target_include_directories(gamecore PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(gamecore PUBLIC qel)

add_executable(game game/shell/main.cpp web/PageExports.cpp web/PageTexts.cpp)
target_compile_definitions(game PRIVATE HEAVENLY_WARD_VERSION="${PROJECT_VERSION}")
target_link_libraries(game PRIVATE gamecore ${_web_libs})
set_target_properties(game PROPERTIES SUFFIX ".js")
# ASYNCIFY lets the framework's nested waits (a modal wait inside a handler) hand the browser its
# frame and come back; the waits suspend in qel_wait_for_animation_frame, and a read of data
# still on its way suspends in qel_await_bytes or qel_await_file (qel/platform/StreamedFiles.h).
# The libraries' own functions never wait (no callback of theirs reaches a wait, and a file they
# read is whole first: the track, the fonts), so Asyncify leaves them as they are (a tenth of the
# page's code over the wire); FFmpeg's, but for its picture scaler's, stay instrumented: their
# reads of a clip wait for its bytes (qel/platform/MoviePlayer.cpp). The link optimises for size.
set(_web_not_waiting
  SDL_* GLES* Emscripten_* yuv2* Blit* SW_*
  FT_* ft_* af_* cff* cf2_* ps_* t1_* T1_* t42_* tt_* TT_* pfr_*
  png* inflate* deflate*
  sws* rgb* bayer*
  Mix_* music_* OGG_* vorbis* stb_*)
list(TRANSFORM _web_not_waiting PREPEND "'")
list(TRANSFORM _web_not_waiting APPEND "'")
list(JOIN _web_not_waiting "," _web_not_waiting)
set(_web_link_options
  -Oz -fexceptions -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
  "-sASYNCIFY_IMPORTS=['qel_wait_for_animation_frame','qel_await_bytes','qel_await_file']"
  "-sASYNCIFY_REMOVE=[${_web_not_waiting}]"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/runtime_functions.json" "--pre-js=${CMAKE_SOURCE_DIR}/web/page_runtime.js"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/stream_loader.js"
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','cwrap']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_qel_page_frame_png','_qel_page_import_slot','_qel_page_save_file_bytes','_qel_page_slot_path','_qel_page_slot_summary','_qel_page_texts','_qel_page_ticks']"
  -sEXIT_RUNTIME=0 -sENVIRONMENT=web)
target_link_options(game PRIVATE ${_web_link_options})
set_property(TARGET game APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/page_runtime.js
             ${CMAKE_SOURCE_DIR}/web/stream_loader.js)
