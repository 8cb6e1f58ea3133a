#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace flagmill {

// A definitions file is looked at in two ways: a stat of its name, and a read
// of its content (open, stat the open file, read to the end or the size cap,
// stat it again). Around a read two more events are noted: the moment the
// file is open and its bytes are about to be read (Open), and, right after
// the read, that its bytes were dropped because the file changed while it
// was read (Discard).
enum class TIniFileAccess : std::uint8_t { Stat, Open, Read, Discard };

// Called after every stat and read of a definitions file, on the reading
// thread, so that tests and diagnostics can see how often a user action
// touches the file (and can change the file between two accesses).
using TIniFileObserver = std::function<void(TIniFileAccess access, const std::string& fileName)>;

// Installs observer (an empty one stops observing) and returns the previous one.
TIniFileObserver SetIniFileObserver(TIniFileObserver observer);

// Tells the observer, if any, of one access.
void NoteIniFileAccess(TIniFileAccess access, const std::string& fileName);

} // namespace flagmill
