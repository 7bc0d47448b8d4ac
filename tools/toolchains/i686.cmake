# 32-bit x86 without SSE2, Debian's i386 baseline (tools/cross.sh i686; or by hand
# cmake -DCMAKE_TOOLCHAIN_FILE=tools/toolchains/i686.cmake).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MORVANE_TRIPLE i686-linux-gnu)
set(MORVANE_QEMU qemu-i386-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
