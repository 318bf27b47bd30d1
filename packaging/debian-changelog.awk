# Writes CHANGELOG.md (Keep a Changelog) in Debian's changelog format, the format that
# dpkg-parsechangelog and lintian read in /usr/share/doc/<package>/changelog.gz:
#   awk -v package=ovlpack -v maintainer="Name <address>" -f debian-changelog.awk CHANGELOG.md
# Each "## [version] - YYYY-MM-DD" section becomes one entry: its "### Added" headings stay
# as lines of their own, its paragraphs and "- " items are wrapped to 80 columns, and the
# entry closes with the maintainer and the section's date at midnight UTC. What stands before
# the first version is the file's own introduction and is left out.

function fail(message) {
    print "debian-changelog.awk: " FILENAME ":" FNR ": " message > "/dev/stderr"
    failed = 1
    exit 1
}

# `text` broken between words so that no line is wider than 80 columns: the first line
# after `first`, the others after `rest`.
function wrapped(text, first, rest,    words, count, i, line, result) {
    count = split(text, words, /[ \t]+/)
    line = first
    result = ""
    for (i = 1; i <= count; i++) {
        if (words[i] == "")
            continue
        if (line == first)
            line = line words[i]
        else if (length(line) + 1 + length(words[i]) > 80) {
            result = result line "\n"
            line = rest words[i]
        } else
            line = line " " words[i]
    }
    return result line "\n"
}

# "YYYY-MM-DD" as Debian writes a date: "Tue, 22 Dec 2026 00:00:00 +0000".
function debian_date(date,    parts, y, m, d, weekday) {
    if (date !~ /^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/)
        fail("\"" date "\" is not a date YYYY-MM-DD")
    split(date, parts, "-")
    y = parts[1] + 0
    m = parts[2] + 0
    d = parts[3] + 0
    if (m < 1 || m > 12 || d < 1 || d > 31)
        fail("\"" date "\" is not a date")
    # Zeller's congruence: January and February count as months 13 and 14 of the year
    # before; 0 is Saturday.
    if (m < 3) {
        m += 12
        y -= 1
    }
    weekday = (d + int(13 * (m + 1) / 5) + y + int(y / 4) - int(y / 100) + int(y / 400)) % 7
    return substr("SatSunMonTueWedThuFri", 3 * weekday + 1, 3) ", " (parts[3] + 0) " " \
           substr("JanFebMarAprMayJunJulAugSepOctNovDec", 3 * (parts[2] - 1) + 1, 3) " " \
           parts[1] " 00:00:00 +0000"
}

function flush() {
    if (text != "")
        out = out wrapped(text, bullet ? "  * " : "  ", bullet ? "    " : "  ")
    text = ""
}

function close_entry() {
    flush()
    if (date != "")
        out = out "\n -- " maintainer "  " debian_date(date) "\n"
    date = ""
}

BEGIN {
    if (package == "" || maintainer == "")
        fail("set -v package=NAME and -v maintainer=\"Name <address>\"")
}

{ gsub(/`/, "") }

/^## / {
    if ($0 !~ /^## \[[^]]+\] - [0-9-]+$/)
        fail("\"" $0 "\" is not \"## [version] - YYYY-MM-DD\"")
    close_entry()
    version = $0
    sub(/^## \[/, "", version)
    sub(/\].*$/, "", version)
    date = $0
    sub(/^.* - /, "", date)
    out = out (out == "" ? "" : "\n") package " (" version ") unstable; urgency=medium\n\n"
    entries++
    next
}

date == "" { next }

/^### / {
    flush()
    if (out !~ /\n\n$/)
        out = out "\n"
    out = out "  " substr($0, 5) ":\n"
    next
}

/^- / {
    flush()
    text = substr($0, 3)
    bullet = 1
    next
}

/^[ \t]*$/ {
    flush()
    next
}

{
    line = $0
    sub(/^[ \t]+/, "", line)
    if (text == "") {
        text = line
        bullet = 0
    } else
        text = text " " line
}

END {
    if (failed)
        exit 1
    close_entry()
    if (entries == 0)
        fail("no section \"## [version] - YYYY-MM-DD\"")
    printf "%s", out
}
