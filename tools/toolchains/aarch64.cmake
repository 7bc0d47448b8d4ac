# 64-bit ARM (tools/cross.sh aarch64; or by hand
# cmake -DCMAKE_TOOLCHAIN_FILE=tools/toolchains/aarch64.cmake).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(MORVANE_TRIPLE aarch64-linux-gnu)
set(MORVANE_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
