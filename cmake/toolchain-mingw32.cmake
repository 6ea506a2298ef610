# Cross-build for the tills: 32-bit Windows with mingw-w64 (Debian packages
# g++-mingw-w64-i686-posix and gcc-mingw-w64-i686-posix). The POSIX thread
# model is needed: GCC 12's win32 model has no std::thread or std::mutex, and
# the headless window runtime and GoogleTest both use them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(VL_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${VL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VL_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static, so a till needs no mingw runtime DLLs (without libwinpthread-1.dll
# beside it a dynamically linked program ends with code 53 and no message).
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
