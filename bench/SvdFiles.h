#pragma once
// The SVD files the SVD benchmarks read: the vendors' files beside the
// checkout, and bigger ones made from them by repeating their peripherals
// under new names.

#include <string>
#include <vector>

#include "tests/definitions/SvdFiles.h"

namespace flagmill {

// The device with its peripherals repeated copies times, each copy's names
// suffixed "_<n>" and its derivedFrom names likewise, so that every copy reads.
inline std::string RepeatedPeripherals(const std::string& bytes, int copies) {
    const std::string open = "<peripherals>";
    const std::string close = "</peripherals>";
    const std::size_t begin = bytes.find(open);
    const std::size_t end = bytes.rfind(close);
    if (begin == std::string::npos || end == std::string::npos) {
        return bytes;
    }
    const std::string body = bytes.substr(begin + open.size(), end - begin - open.size());
    std::string out = bytes.substr(0, begin + open.size());
    out.reserve(bytes.size() * static_cast<std::size_t>(copies));
    for (int copy = 0; copy < copies; ++copy) {
        const std::string suffix = "_" + std::to_string(copy);
        std::size_t at = 0;
        // Renames each peripheral's first <name> and its derivedFrom.
        while (at < body.size()) {
            const std::size_t peripheral = body.find("<peripheral", at);
            if (peripheral == std::string::npos) {
                out.append(body, at, std::string::npos);
                break;
            }
            std::size_t tagEnd = body.find('>', peripheral);
            std::string tag = body.substr(peripheral, tagEnd + 1 - peripheral);
            const std::size_t derived = tag.find("derivedFrom=\"");
            if (derived != std::string::npos) {
                tag.insert(tag.find('"', derived + 13), suffix);
            }
            out.append(body, at, peripheral - at);
            out += tag;
            const std::size_t nameEnd = body.find("</name>", tagEnd);
            out.append(body, tagEnd + 1, nameEnd - tagEnd - 1);
            out += suffix;
            at = nameEnd;
        }
    }
    out += bytes.substr(end);
    return out;
}

} // namespace flagmill
