# find_package(QEL 1) gives the imported target QEL::qel (libqel.so.1 and include/qel/).
include("${CMAKE_CURRENT_LIST_DIR}/QELTargets.cmake")
