/* Preloaded into the sanitizer build's test programs (scripts/stage_sanitizers.sh): dlclose does
 * nothing, so a library that SDL or the GL driver opens at run time stays mapped until the process
 * ends. The leak check runs at exit; a library unloaded before then leaves its allocations without
 * a module name in the report, where .ci/lsan.supp cannot match them, and takes the globals that
 * still point at them along, so memory it keeps for the life of the process shows as leaked. */
int dlclose(void *handle)
{
    (void)handle;
    return 0;
}
