#!/bin/sh
# Doxygen's input filter for one header: its plain comments become documentation (comments.awk),
# a comment after a member on its line documents that member, and a backslash that starts no
# Doxygen command is shown as it is.
awk -f "$(dirname "$0")/comments.awk" "$1" |
    sed -E -e 's#([;,{])([[:space:]]+)//([^/!<])#\1\2///<\3#' -e 's#\\(xNN|\\)#\\\\\1#g'
