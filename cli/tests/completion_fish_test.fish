# Completes command lines with cli/completion/kt47200m.fish as fish does (complete -C)
# and compares.
# Usage: fish --no-config completion_fish_test.fish COMPLETION BASH_COMPLETION SWITCH_TABLE
set -l completion $argv[1]
set -l bash_completion $argv[2]
set -l switch_table $argv[3]
source $completion
set -g failures 0

# check "expected words" word...: the last word is the one being completed.
function check -a expected
    set -l line (string join -- ' ' kt47200m $argv[2..-1])
    if test (count $argv) -ge 2; and test -z "$argv[-1]"
        set line "$line "
    end
    set -l got (complete -C"$line" | string replace -r '\t.*' '' | sort | string join ' ')
    if test "$got" != "$expected"
        echo "FAIL: $line|  expected [$expected] got [$got]"
        set -g failures (math $failures + 1)
    end
end

# The cases every shell's completion meets.
for line in (string match -v -r '^(#|$)' < (dirname $completion)/../tests/completion_cases.txt)
    set -l parts (string split -m1 -- '=>' $line)
    set -l expected (string trim -- $parts[2])
    set -l words
    for word in (string split -n -- ' ' (string trim -- $parts[1]))
        test $word = '""'; and set word ''
        set -a words $word
    end
    check "$expected" $words
end

# The switch names of the project's table, the commands of the bash completion.
set -l switches (string match -v -r '^#' < $switch_table | tail -n +2 | cut -d, -f2 | string lower | sort | string join ' ')
check "$switches" switch ''
set -l bash_commands (string replace -r -f '^ *local commands="(.*)"$' '$1' < $bash_completion)
test -n "$bash_commands"; or begin
    echo "FAIL: no command list in $bash_completion"
    exit 1
end
check (string split ' ' $bash_commands | sort | string join ' ') ''

# Files where a file is wanted, none where it is not.
set -l dir (mktemp -d)
touch $dir/a.rds
check "$dir/a.rds" upload $dir/a
check "$dir/a.rds" seq show $dir/a
check "" freq $dir/a
rm -r $dir
if test -e /dev/ttyS0
    check /dev/ttyS0 -d /dev/ttyS0
end

if test $failures -ne 0
    echo "$failures completion case(s) failed"
    exit 1
end
echo "all fish completion cases passed"
