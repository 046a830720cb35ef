# Doxygen reads the headers' plain comments as their documentation: a comment before a
# declaration documents it, and a comment over a run of one-line declarations documents each of
# them (a member group). doc_filter.sh runs it.
function doc(line) {
    sub(/\/\//, "///", line)
    return line
}
function oneLineDeclaration(line) {
    if (line ~ /^[[:space:]]*$/ || line ~ /^[[:space:]]*(\/\/|#|}|public:|private:|protected:)/) return 0
    if (line ~ /^[[:space:]]*(class|struct|namespace|template|enum|union)[[:space:]]/) return 0
    return line ~ /(;|})[[:space:]]*(\/\/.*)?$/
}
function flush(    i, n, grouped) {
    n = 0
    while (n < runCount && oneLineDeclaration(run[n + 1])) n++
    grouped = commentCount > 0 && n >= 2 && n == runCount
    if (grouped) print indent "///@{"
    for (i = 1; i <= commentCount; i++) print doc(comment[i])
    for (i = 1; i <= runCount; i++) print run[i]
    if (grouped) print indent "///@}"
    commentCount = 0; runCount = 0
}
/^[[:space:]]*\/\/([^\/!]|$)/ {
    if (runCount > 0) flush()
    if (commentCount == 0) { indent = $0; sub(/\/\/.*/, "", indent) }
    comment[++commentCount] = $0
    next
}
{
    if (commentCount > 0 && oneLineDeclaration($0)) { run[++runCount] = $0; next }
    if (commentCount > 0 || runCount > 0) flush()
    print
}
END { flush() }
