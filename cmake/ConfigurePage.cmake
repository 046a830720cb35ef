# Fills in a translated man page's @VARIABLES@ at build time, as configure_file does for the
# English one: cmake -DIN=... -DOUT=... -DPROJECT_VERSION=... -DCMAKE_INSTALL_FULL_DATADIR=... -P
configure_file(${IN} ${OUT} @ONLY)
