# MuPDF as Debian ships it: static archives only, and a pkg-config file that
# does not match them. Debian built it without ICC while the headers default to
# ICC on, which changes struct layouts, so every user compiles with
# FZ_ENABLE_ICC=0 through this one target.
find_library(MUPDF_LIB NAMES libmupdf.a mupdf PATHS /usr/lib REQUIRED)
find_library(MUPDF_THIRD_LIB NAMES libmupdf-third.a mupdf-third PATHS /usr/lib REQUIRED)
find_path(MUPDF_INCLUDE_DIR mupdf/fitz.h REQUIRED)
find_package(Threads REQUIRED)

add_library(tavrix_mupdf INTERFACE)
target_include_directories(tavrix_mupdf SYSTEM INTERFACE ${MUPDF_INCLUDE_DIR})
target_compile_definitions(tavrix_mupdf INTERFACE FZ_ENABLE_ICC=0)
target_link_libraries(tavrix_mupdf INTERFACE
  ${MUPDF_LIB} ${MUPDF_THIRD_LIB}
  mujs gumbo openjp2 jbig2dec jpeg harfbuzz freetype z m Threads::Threads)
# libjpeg prints its warnings to standard error past MuPDF's callbacks; MuPDF's
# calls of jpeg_std_error go to src/pdf/image_library_messages.cpp instead,
# which every executable must link (hence the undefined symbol that pulls it
# out of the product's archive).
target_link_options(tavrix_mupdf INTERFACE -Wl,--wrap=jpeg_std_error -Wl,--undefined=__wrap_jpeg_std_error)

# Tcl/Tk 8.6 (Debian's build has threads enabled).
find_path(TCL_INCLUDE_DIR tcl.h PATHS /usr/include/tcl8.6 REQUIRED NO_DEFAULT_PATH)
find_library(TCL_LIB NAMES tcl8.6 REQUIRED)
find_library(TK_LIB NAMES tk8.6 REQUIRED)
find_package(X11 REQUIRED)

add_library(tavrix_tcltk INTERFACE)
target_include_directories(tavrix_tcltk SYSTEM INTERFACE ${TCL_INCLUDE_DIR})
target_link_libraries(tavrix_tcltk INTERFACE ${TK_LIB} ${TCL_LIB} ${X11_LIBRARIES})

find_package(nlohmann_json 3 REQUIRED)

# Where the tkdnd package lives; the drag-and-drop loader searches it.
file(GLOB TAVRIX_TKDND_DIRS LIST_DIRECTORIES true /usr/lib/tkdnd* /usr/local/lib/tkdnd*)
set(TAVRIX_TKDND_DIR "")
foreach(dir IN LISTS TAVRIX_TKDND_DIRS)
  if(EXISTS "${dir}/tkdnd.tcl")
    set(TAVRIX_TKDND_DIR "${dir}")
    break()
  endif()
endforeach()
