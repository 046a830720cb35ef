#!/usr/bin/env bash
# The short form of scripts/kill_autosaves.sh: games killed at random moments while they autosave
# lose no save, no growth history and leave no temp file behind the next resume.
exec "$(dirname "$0")/../../scripts/kill_autosaves.sh" "$1" 12
