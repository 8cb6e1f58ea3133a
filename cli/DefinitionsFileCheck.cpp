#include "cli/DefinitionsFileCheck.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "definitions/BitNames.h"
#include "definitions/SvdDevice.h"

namespace flagmill {

std::optional<std::string> WhyNoDefinitions(const std::string& fileName, const TIniSnapshot& file) {
    // Entry 0 is the list's own "None".
    if (CodeBaseList(file).size() > 1) {
        return std::nullopt;
    }
    // The reader took the file as absent or found nothing in it; only the
    // message needs to know which, so a look after the read will do.
    struct stat status {};
    if (::stat(fileName.c_str(), &status) != 0) {
        return std::string(std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return std::string("it is a directory");
    }
    if (!S_ISREG(status.st_mode)) {
        return std::string("it is not a regular file");
    }
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::string(std::strerror(errno));
    }
    ::close(fd);
    if (status.st_size == 0) {
        return std::string("the file is empty");
    }
    return std::string("it lists no code bases");
}

std::optional<std::string> WhyNoDefinitions(const std::string& fileName,
                                            const TDefinitions& definitions) {
    if (definitions.Format() != TDefinitions::TFormat::Svd) {
        return WhyNoDefinitions(fileName, definitions.Ini());
    }
    const TSvdDevice& device = *definitions.Svd();
    if (!device.Fault().empty()) {
        return device.Fault();
    }
    if (device.Peripherals().empty()) {
        return std::string("it lists no peripherals");
    }
    return std::nullopt;
}

} // namespace flagmill
