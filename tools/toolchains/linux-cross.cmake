# A Linux build with one of Debian's cross compilers (g++-TRIPLE), its programs
# run under qemu-user: the per-target files set MORVANE_TRIPLE and MORVANE_QEMU
# and include this one. Libraries and headers come only from the target's own
# tree (/usr/TRIPLE and the prefixes on CMAKE_PREFIX_PATH), never the host's;
# programs such as python3 from the host.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${MORVANE_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${MORVANE_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# ctest and test discovery start the target's programs through qemu, which finds
# the target's C and C++ libraries under -L.
set(CMAKE_CROSSCOMPILING_EMULATOR ${MORVANE_QEMU} -L /usr/${MORVANE_TRIPLE})
