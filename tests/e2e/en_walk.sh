#!/usr/bin/env bash
# The English walk: the qps walk's every screen in the English edition. Every text must be the
# English catalogue's (a Chinese character means a text it lacks) and fit its box; the seeded whole
# game ends in the same record in zh_TW and in English.
QEL_WALK_LANG=en exec bash "$(dirname "$0")/qps_walk.sh" "$@"
