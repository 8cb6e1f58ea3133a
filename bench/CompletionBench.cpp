// The cost of one Tab of the bash completion, measured inside one bash
// process that has loaded bash-completion and the script: the completion
// function called as bash calls it, timed with $EPOCHREALTIME, the least of
// many calls. The floors: a completion function that prints the same fixed
// list through a program (cat of a file), and one that sets it from memory.
// Cases: --group on the shipped library in each quoting, an expression's
// last term after --encode, and --group on a file of 100,000 groups. Prints
// each time and the difference to the floor (goal: at most 2 ms more; each
// Tab at most 50 ms on the library, 200 ms on 100,000 groups).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kCalls = 40;
constexpr int kBigGroups = 100000;

std::string Shell(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

int main() {
    if (!std::filesystem::exists("/usr/share/bash-completion/bash_completion")) {
        std::printf("bash-completion is not installed: nothing to measure\n");
        return 0;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "flagmill-bench-tab-XXXXXX").string();
    const std::filesystem::path dir(mkdtemp(pattern.data()));
    const std::string big = (dir / "big.ini").string();
    {
        std::ofstream file(big);
        file << "[CodeBases]\nSystem=\n";
        for (int g = 0; g < kBigGroups; ++g) {
            file << "[System:group " << g << "]\nBit1=G" << g << "_A\nBit2=G" << g << "_B\n";
        }
    }
    const std::string library = std::string(FLAGMILL_EXAMPLES_DIR) + "/Nibwick.ini";
    // Each case: a name, the definitions file, then the words after the
    // program's name, the last being the one completed.
    const std::string script = R"BASH(
source /usr/share/bash-completion/bash_completion
source "$SCRIPT"
flagmill() { "$PROGRAM" "$@"; }
_fixed_program() {
    local cur prev words cword
    _init_completion -n : || return
    mapfile -t COMPREPLY < <(cat "$FIXED")
}
_fixed_memory() {
    local cur prev words cword
    _init_completion -n : || return
    COMPREPLY=("${FIXED_LIST[@]}")
}
# The program alone, as the completion runs it.
_program_alone() { mapfile -t COMPREPLY < <("$PROGRAM" -d "$LIBRARY" --complete-group '"Linux'); }
least=
measure() { # function, words...
    local function=$1 i start end ms
    shift
    COMP_WORDS=(flagmill "$@")
    COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_LINE=${COMP_LINE// : /:}
    COMP_POINT=${#COMP_LINE}
    least=
    for ((i = 0; i < CALLS; i++)); do
        COMPREPLY=()
        start=$EPOCHREALTIME
        "$function" flagmill "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        end=$EPOCHREALTIME
        ms=$(( (${end/./} - ${start/./}) ))
        [[ -z $least || $ms -lt $least ]] && least=$ms
    done
    count=${#COMPREPLY[@]}
}
report() { printf '%-44s %8d.%03d ms %7d candidates\n' "$1" $((least / 1000)) $((least % 1000)) "$count"; }
measure _flagmill -d "$LIBRARY" --group '"Linux'
report 'library --group "Linux' ; ours_double=$least
"$PROGRAM" -d "$LIBRARY" --complete-group Linux > "$FIXED"
mapfile -t FIXED_LIST < "$FIXED"
measure _fixed_program -d "$LIBRARY" --group '"Linux'
report 'floor: the same list printed by cat'; floor_program=$least
measure _fixed_memory -d "$LIBRARY" --group '"Linux'
report 'floor: the same list from memory'; floor_memory=$least
measure _program_alone -d "$LIBRARY" --group '"Linux'
report 'the program alone, its output read'; program=$least
measure _flagmill -d "$LIBRARY" --group "'Linux"
report "library --group 'Linux"
measure _flagmill -d "$LIBRARY" --group 'Linux\ files' : 'op'
report 'library --group Linux\ files:op'
measure _flagmill -d "$LIBRARY" --group ''
report 'library --group (empty)'
measure _flagmill -d "$LIBRARY" --group "'Linux files:open flags'" --encode '"O_CREAT | O_CL'
report 'library --encode "O_CREAT | O_CL'
measure _flagmill -d "$LIBRARY" --find 'O_CL'
report 'library --find O_CL'
measure _flagmill -d "$BIG" --group '"System'
report '100,000 groups --group "System'
measure _flagmill -d "$BIG" --group 'Sys'
report '100,000 groups --group Sys'
d=$((ours_double - floor_program))
printf -- '\n--group "Linux: %d.%03d ms more than the floor printed by cat (goal: at most 2 ms)\n' $((d / 1000)) $((d % 1000))
d=$((ours_double - floor_memory))
printf -- '--group "Linux: %d.%03d ms more than the floor from memory\n' $((d / 1000)) $((d % 1000))
d=$((ours_double - program))
printf -- '--group "Linux: %d.%03d ms of the script around the program\n' $((d / 1000)) $((d % 1000))
)BASH";
    const std::string command = "SCRIPT=" + Shell(FLAGMILL_COMPLETION) +
                                " PROGRAM=" + Shell(FLAGMILL_PROGRAM) +
                                " LIBRARY=" + Shell(library) + " BIG=" + Shell(big) +
                                " FIXED=" + Shell((dir / "fixed.txt").string()) +
                                " CALLS=" + std::to_string(kCalls) + " bash -c " + Shell(script);
    std::printf("least time of one Tab in %d calls, with the candidates it offers:\n", kCalls);
    std::fflush(stdout);
    const int status = std::system(command.c_str());
    std::filesystem::remove_all(dir);
    return status == 0 ? 0 : 1;
}
