# IBM Z, big-endian (tools/cross.sh s390x; or by hand
# cmake -DCMAKE_TOOLCHAIN_FILE=tools/toolchains/s390x.cmake).
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(MORVANE_TRIPLE s390x-linux-gnu)
set(MORVANE_QEMU qemu-s390x-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
