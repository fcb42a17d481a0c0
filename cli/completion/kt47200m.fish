# Fish completion for kt47200m: commands, switch names, options and -d devices.
# The same lists and rules as kt47200m.bash.

# The words after kt47200m that are neither options nor option values: the command first.
function __kt47200m_words
    set -l words (commandline -opc)
    set -e words[1]
    set -l skip 0
    for word in $words
        if test $skip -eq 1
            set skip 0
            continue
        end
        switch $word
            case -d --device -p --port --lang --trace --slot --next --times --name --interval --count -o --output --to --first-slot
                set skip 1
            case '-*'
            case '*'
                echo $word
        end
    end
end

# True when no command is given yet.
function __kt47200m_no_command
    test (count (__kt47200m_words)) -eq 0
end

# True for COMMAND with N words after it (the one being completed is the next).
function __kt47200m_at -a command position
    set -l words (__kt47200m_words)
    test (count $words) -ge 1; and test $words[1] = $command
    and test (math (count $words) - 1) -eq $position
end

# True for COMMAND (and SUB, when given) with at least one word after it.
function __kt47200m_in -a command sub
    set -l words (__kt47200m_words)
    test (count $words) -ge 1; and test $words[1] = $command
    and begin
        test -z "$sub"; or begin
            test (count $words) -ge 2; and test $words[2] = $sub
        end
    end
end

function __kt47200m_devices
    for device in /dev/serial/by-id/* /dev/ttyUSB* /dev/ttyACM* /dev/ttyS*
        test -e $device; and echo $device
    end
end

set -l commands status freq carrier switch reset list free count select delete upload demo state watch ports seq scenario trace help
set -l switches sk bk dk pilot stereo st1l st1r st2l st2r

complete -c kt47200m -f
complete -c kt47200m -s d -l device -x -a '(__kt47200m_devices)' -d 'device of port 1'
complete -c kt47200m -s p -l port -x -a '1 2 3 4 5 6 7 8' -d 'port'
complete -c kt47200m -l json -d 'results as JSON'
complete -c kt47200m -s q -l quiet -d 'no progress bar or confirmations'
complete -c kt47200m -l lang -x -a 'de en' -d 'language of messages'
complete -c kt47200m -l trace -r -F -d 'trace of the line to FILE'
complete -c kt47200m -l help -d 'help'
complete -c kt47200m -l version -d 'version'

complete -c kt47200m -n __kt47200m_no_command -a "$commands"
complete -c kt47200m -n '__kt47200m_at freq 0; or __kt47200m_at carrier 0' -a 'A B'
complete -c kt47200m -n '__kt47200m_at switch 0' -a "$switches"
complete -c kt47200m -n '__kt47200m_at switch 1' -a 'on off'
complete -c kt47200m -n '__kt47200m_at select 0' -a off
complete -c kt47200m -n '__kt47200m_at demo 0' -a '1 2'
complete -c kt47200m -n '__kt47200m_at state 0' -a 'save apply'
complete -c kt47200m -n '__kt47200m_at seq 0' -a 'build show convert render'
complete -c kt47200m -n '__kt47200m_at trace 0' -a show
complete -c kt47200m -n '__kt47200m_at scenario 0' -a 'build show upload'
complete -c kt47200m -n '__kt47200m_in help' -a "$commands"

# Files: the sequence file of upload, the status file of state, the files of seq.
complete -c kt47200m -n '__kt47200m_in upload' -F
complete -c kt47200m -n '__kt47200m_in state; and not __kt47200m_at state 0' -F
complete -c kt47200m -n '__kt47200m_in seq; and not __kt47200m_at seq 0' -F
complete -c kt47200m -n '__kt47200m_in trace; and not __kt47200m_at trace 0' -F
complete -c kt47200m -n '__kt47200m_in scenario; and not __kt47200m_at scenario 0' -F

complete -c kt47200m -n '__kt47200m_in upload; or __kt47200m_in demo' -l slot -x -d 'program slot'
complete -c kt47200m -n '__kt47200m_in upload; or __kt47200m_in demo' -l times -x -d 'transmissions'
complete -c kt47200m -n '__kt47200m_in upload; or __kt47200m_in demo' -l next -x -d 'follow-on slot'
complete -c kt47200m -n '__kt47200m_in upload; or __kt47200m_in demo' -l select -d 'select afterwards'
complete -c kt47200m -n '__kt47200m_in upload' -l name -x -d 'program name'
complete -c kt47200m -n '__kt47200m_in freq; or __kt47200m_in carrier; or __kt47200m_in switch; or __kt47200m_in select; or __kt47200m_in state apply' -l check -d 'read the status back'
complete -c kt47200m -n '__kt47200m_in watch' -l interval -x -d 'seconds between lines'
complete -c kt47200m -n '__kt47200m_in watch' -l count -x -d 'number of lines'
complete -c kt47200m -n '__kt47200m_in seq build' -s o -l output -r -F -d 'group file to write'
complete -c kt47200m -n '__kt47200m_in seq convert' -l to -x -a 'binary hex' -d 'direction'
complete -c kt47200m -n '__kt47200m_in seq convert' -l skip-incomplete -d 'skip lines with a missing block'
complete -c kt47200m -n '__kt47200m_in seq render' -s o -l output -r -F -d 'sound file to write'
complete -c kt47200m -n '__kt47200m_in seq render' -l demo -x -a '1 2' -d 'demonstration program'
complete -c kt47200m -n '__kt47200m_in seq render' -l seconds -x -d 'length of the signal'
complete -c kt47200m -n '__kt47200m_in seq render' -l rate -x -d 'sample rate'
complete -c kt47200m -n '__kt47200m_in seq render' -l pilot -x -a 'on off' -d 'pilot tone'
complete -c kt47200m -n '__kt47200m_in seq render' -l stereo -x -a 'on off' -d 'stereo multiplexer'
complete -c kt47200m -n '__kt47200m_in seq render' -l tones -x -d 'st1l st1r st2l st2r'
complete -c kt47200m -n '__kt47200m_in seq render' -l ari -x -d 'sk bk dk'
complete -c kt47200m -n '__kt47200m_in seq render' -l audio -r -F -d 'external channels file'
complete -c kt47200m -n '__kt47200m_in seq render' -l pre-emphasis -x -a '50 75 off' -d 'of the tones'
complete -c kt47200m -n '__kt47200m_in seq render' -l ari-area -x -a 'A B C D E F' -d 'ARI area'
complete -c kt47200m -n '__kt47200m_in seq render' -l level -x -d 'NAME=FRACTION'
complete -c kt47200m -n '__kt47200m_in scenario build' -s o -l output -r -F -d 'directory to write'
complete -c kt47200m -n '__kt47200m_in scenario; and not __kt47200m_at scenario 0' -l first-slot -x -d 'slot of the first phase'
complete -c kt47200m -n '__kt47200m_in scenario; and not __kt47200m_at scenario 0' -l loop -d 'last phase hands over to the first'
complete -c kt47200m -n '__kt47200m_in scenario upload' -l replace -d 'overwrite occupied slots'
